idiom_add_bench(world_bench LIBS engine_core engine_tween SOURCES WorldBench.cpp)
