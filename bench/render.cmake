idiom_add_bench(render_bench LIBS engine_ui engine_render SOURCES RenderBench.cpp)
