# Install step: writes velmo.desktop for the prefix being installed to. Exec runs the installed
# toolbar and Path= makes its working folder the one whose modules/ holds the installed modules,
# since the toolbar looks for them below its working folder, not beside its executable.
# Given: velmo_entry_template, velmo_entry_staged, velmo_home (relative to the prefix).

# A desktop entry's string values escape the backslash; Exec further quotes an argument that holds
# a reserved character and doubles "%", which would otherwise start a field code.
function(desktop_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(desktop_exec_argument text out)
  string(REPLACE "%" "%%" text "${text}")
  if(text MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" text "${text}")
    set(text "\"${text}\"")
  endif()
  desktop_string("${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

desktop_exec_argument("${CMAKE_INSTALL_PREFIX}/bin/velmo" velmo_exec)
desktop_string("${CMAKE_INSTALL_PREFIX}/${velmo_home}" velmo_path)
# Installs into several places may run at once (a package build beside a user install): each
# stages its own copy.
string(SHA1 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${velmo_entry_staged}.${destination}")
configure_file("${velmo_entry_template}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  FILES "${staged}" RENAME velmo.desktop)
file(REMOVE "${staged}")
