# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Small helpers for what the windows show and store: today's date, numbers
# as text and the random draws.
platform_sources(dates.cpp numbers.cpp random_source.cpp)
