# The sanitised layer runs only the unit and form tests, so its build compiles only those
# programs and what they start, not the whole tree.
function(velmo_sanitized_test program)
  set_property(GLOBAL APPEND PROPERTY VELMO_SANITIZED_PROGRAMS ${program})
endfunction()

# Called once every test is declared: the target that the sanitised build asks for.
function(velmo_add_sanitized_tests_target)
  get_property(programs GLOBAL PROPERTY VELMO_SANITIZED_PROGRAMS)
  # Programs that the unit and form tests start as real processes.
  foreach(started module-sim velmo-mailbox hux-loader)
    if(TARGET ${started})
      list(APPEND programs ${started})
    endif()
  endforeach()
  add_custom_target(sanitized_tests)
  add_dependencies(sanitized_tests ${programs})
endfunction()
