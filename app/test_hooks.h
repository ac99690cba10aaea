// TEST-ONLY HOOKS for the end-to-end tests, switched on by environment variables. They are
// compiled in only with the CMake option BEMAZE_TEST_HOOKS (the default and sanitizer builds);
// in the release build that players run every function here is an empty inline function.
//
//   BEMAZE_TEST_ELAPSED=N     every deal starts the game clock at N seconds (0 to 999)
//   BEMAZE_TEST_INVARIANTS=1  the game record is checked after every message the main loop
//                             handles; a broken rule ends the program with a message (abort)
//   BEMAZE_TEST_GDI_REPORT=1  the live GDI objects at start and at exit, and the icons once
//                             started and at exit, go to stderr when the message loop has ended
//   BEMAZE_TEST_DEALS=1       every deal writes the tick count at its end and its faces, cell
//                             by cell down each column, to stderr:
//                             "bemaze: TEST HOOK: deal at tick T: F F F ..."
//   BEMAZE_TEST_RESULT=L,S    at the first message of the main loop, a finished one-player
//                             game with L lapses in S seconds is offered to the Hall of Fame
//                             of the current board, as the end of a game does
#pragma once

#ifdef BEMAZE_TEST_HOOKS
void StartTestHooks();         // first thing at start-up: reads the variables
void TestHooksAfterDeal();     // end of every deal
void TestHooksAfterMessage();  // after each message of the main loop
void TestHooksAtExit();        // after the main loop has ended
#else
inline void StartTestHooks() {}
inline void TestHooksAfterDeal() {}
inline void TestHooksAfterMessage() {}
inline void TestHooksAtExit() {}
#endif
