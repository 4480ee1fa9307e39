#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers GET <target> with the file <root>/<target>, 404
// when there is none, and records every target in arrival order. Its Beast code is compiled once, in
// TestDataServer.cpp, not in every test that serves files.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TestDataServer {
public:
    explicit TestDataServer(std::filesystem::path root);
    ~TestDataServer();

    std::string BaseUrl() const;
    std::vector<std::string> Targets() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
