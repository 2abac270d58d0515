// SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into every program of the sanitizer build (the application, its
// tests and benchmarks), so that each run of them, however it is started,
// judges leaks the same way.

extern "C" {

// The font library keeps a few allocations of its configuration until the
// process ends and lets the end free them; a process that ends through exit()
// from inside the toolkit (a display gone) ends before that. Only this
// library's: a leak anywhere else still fails the run.
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
}
