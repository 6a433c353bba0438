#pragma once
// How the desktop knows the program: its name, the installed desktop entry's
// id (also its Wayland app id and X11 WM_CLASS), and the theme icon the entry
// names.

inline constexpr char kProgramName[] = "ユキポム";
inline constexpr char kDesktopEntryId[] = "org.example.yukipom";
inline constexpr char kThemeIconName[] = "yukipom";
