# Local instance control: the launcher's CPU while it waits for a port, log capture throughput.
foreach(name port_wait_cpu log_capture)
  add_executable(bench_${name} ${name}.cpp)
  target_compile_options(bench_${name} PRIVATE ${TINKORA_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE tinkora_core)
endforeach()
