# The settings store: an INI file, or the registry on Windows.
platform_sources(settings_store.cpp UNIX settings_store_unix.cpp WIN settings_store_win.cpp)
