#pragma once

// The bare-library baseline the JSON benchmarks are read against: a simdjson DOM parse
// of the same bytes, with the same call the decoder makes (the bytes are copied into the
// parser's padded buffer).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <string>

inline void runBareSimdjsonDom(benchmark::State& state, const std::string& text)
{
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto error = parser.parse(text.data(), text.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
