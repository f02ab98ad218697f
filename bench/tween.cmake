idiom_add_bench(tween_bench LIBS engine_core engine_tween SOURCES TweenBench.cpp)
