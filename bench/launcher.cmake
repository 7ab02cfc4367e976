# The launcher as a whole: weight and CPU with the demo instance, delay from port to stage text.
foreach(name instance stage_delay)
  add_executable(bench_${name} ${name}.cpp)
  target_compile_options(bench_${name} PRIVATE ${TINKORA_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE tinkora_ui)
endforeach()
