idiom_add_bench(render_bench LIBS idiom_app SOURCES RenderBench.cpp)
