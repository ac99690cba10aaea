// Force-included (-include) into every source of the engine and of the program's folders: the C
// library's doors to the system (the environment, the clock, random numbers, the process, files,
// commands, the terminal) do not compile there. The program reaches the system only through
// win::, the engine not at all.
//
// Each door is declared once more, after the standard headers, marked deprecated with the
// reason, and the deprecation is an error here. The std:: names are the same functions, so
// `std::getenv("HOME")`, `::time(nullptr)` and `&exit` fail alike, while a function of our own
// with one of these names in a namespace of its own (the deal's `deal_random::rand`) and a
// member called `time` stay free. The declarations repeat glibc's own (`__THROW` is its
// noexcept marker), as a redeclaration must.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// The web page's C library (musl, under Emscripten) declares them without glibc's marker.
#ifndef __THROW
#define __THROW
#define BEMAZE_THROW_DEFINED_HERE
#endif

#pragma GCC diagnostic error "-Wdeprecated-declarations"

#define BEMAZE_DOOR_CLOSED(use) [[deprecated("reaches the system: " use)]]

extern "C" {

// The environment.
BEMAZE_DOOR_CLOSED("the platform reads the environment") char* getenv(const char*) __THROW;
BEMAZE_DOOR_CLOSED("the platform reads the environment") char* secure_getenv(const char*) __THROW;
BEMAZE_DOOR_CLOSED("the platform reads the environment") int setenv(const char*, const char*, int) __THROW;
BEMAZE_DOOR_CLOSED("the platform reads the environment") int unsetenv(const char*) __THROW;
BEMAZE_DOOR_CLOSED("the platform reads the environment") int putenv(char*) __THROW;

// Random numbers: the deal has its own generator, seeded from the tick count.
BEMAZE_DOOR_CLOSED("use deal_random") int rand() __THROW;
BEMAZE_DOOR_CLOSED("use deal_random") void srand(unsigned) __THROW;

// The clock: GetTickCount, SetTimer and Sleep are the program's time.
BEMAZE_DOOR_CLOSED("use win::GetTickCount") time_t time(time_t*) __THROW;
BEMAZE_DOOR_CLOSED("use win::GetTickCount") clock_t clock() __THROW;
BEMAZE_DOOR_CLOSED("use win::GetTickCount") int clock_gettime(clockid_t, timespec*) __THROW;

// The process: the program ends by returning from its message loop.
BEMAZE_DOOR_CLOSED("return from WinMain") void exit(int) __THROW;
BEMAZE_DOOR_CLOSED("return from WinMain") void _Exit(int) __THROW;
BEMAZE_DOOR_CLOSED("return from WinMain") void quick_exit(int) __THROW;
BEMAZE_DOOR_CLOSED("return from WinMain") void abort() __THROW;
BEMAZE_DOOR_CLOSED("return from WinMain") int atexit(void (*)()) __THROW;

// Files and commands: OpenFile and the profile functions; WinHelp opens documents.
BEMAZE_DOOR_CLOSED("use win::OpenFile") FILE* fopen(const char*, const char*);
BEMAZE_DOOR_CLOSED("use win::OpenFile") FILE* freopen(const char*, const char*, FILE*);
BEMAZE_DOOR_CLOSED("use win::OpenFile") FILE* tmpfile();
BEMAZE_DOOR_CLOSED("the program runs no command") int system(const char*);
BEMAZE_DOOR_CLOSED("the program runs no command") FILE* popen(const char*, const char*);

// The terminal: a desktop program has none; what the player must know goes into a message box.
BEMAZE_DOOR_CLOSED("use win::MessageBox") int printf(const char*, ...);
BEMAZE_DOOR_CLOSED("use win::MessageBox") int vprintf(const char*, va_list);
BEMAZE_DOOR_CLOSED("use win::MessageBox") int puts(const char*);
BEMAZE_DOOR_CLOSED("use win::MessageBox") int putchar(int);
BEMAZE_DOOR_CLOSED("use win::MessageBox") void perror(const char*);
BEMAZE_DOOR_CLOSED("use win::MessageBox") int fprintf(FILE*, const char*, ...);
BEMAZE_DOOR_CLOSED("use win::MessageBox") int fputs(const char*, FILE*);

}  // extern "C"

#undef BEMAZE_DOOR_CLOSED
#ifdef BEMAZE_THROW_DEFINED_HERE
#undef __THROW
#undef BEMAZE_THROW_DEFINED_HERE
#endif
