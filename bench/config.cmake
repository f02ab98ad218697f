idiom_add_bench(config_bench LIBS config SOURCES ConfigBench.cpp)
