# Handing a web address to the desktop.
platform_sources(shell_open.cpp)
