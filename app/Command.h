#pragma once
// The commands of the folha host. Each command lives in its own file and registers itself:
//   static folha::app::RegisterCommand reg{"init", "FILE  creates an empty database", RunInit};
#include <functional>
#include <string>
#include <vector>

namespace folha::app {

//! Exit codes: 0 success, 1 failure of the run, 2 bad usage or bad input.
using CommandFn = std::function<int(const std::vector<std::string> &args)>;

struct RegisterCommand {
    RegisterCommand(std::string name, std::string usage, CommandFn fn);
};

//! A section of `folha demo`: runs on the open demo database in the order of `order`.
using DemoFn = std::function<void()>;
struct RegisterDemoSection {
    RegisterDemoSection(int order, std::string title, DemoFn fn);
};

//! Value of "--name VALUE" in args, or `fallback`.
std::string Option(const std::vector<std::string> &args, const std::string &name, const std::string &fallback = "");
bool HasFlag(const std::vector<std::string> &args, const std::string &name);
//! Database of the command: --banco FILE, else the demo database (created when missing).
std::string DemoDatabasePath(const std::vector<std::string> &args);

} // namespace folha::app
