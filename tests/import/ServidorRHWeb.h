#pragma once
// A web HR's application server on localhost for the tests: a real HTTP server in a thread of the test,
// answering the download with recorded JSON lines (rows, progress, the closing line), an error status
// or an answer broken off before its end.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace folha::test {

class ServidorRHWeb {
public:
    //! Answers every download with these lines (each followed by a line break). When prCorta is at or
    //! above 0, the answer is broken off after that many lines.
    ServidorRHWeb(std::vector<std::string> prLinhas, int prStatus = 200, int prCorta = -1)
        : linhas_(std::move(prLinhas)), status_(prStatus), corta_(prCorta) {
        srv_.Get("/baixar", [this](const httplib::Request &req, httplib::Response &res) {
            empresas_ = req.has_param("empresas") ? req.get_param_value("empresas") : "";
            res.status = status_;
            if (status_ != 200) {
                res.set_content("{\"erro\": \"servidor indisponível\"}", "application/json");
                return;
            }
            res.set_chunked_content_provider("application/x-ndjson", [this](size_t, httplib::DataSink &sink) {
                for (size_t i = 0; i < linhas_.size(); ++i) {
                    if (corta_ >= 0 && static_cast<int>(i) >= corta_)
                        return false; // the connection drops
                    const std::string l = linhas_[i] + "\n";
                    sink.write(l.data(), l.size());
                }
                sink.done();
                return true;
            });
        });
        porta_ = srv_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { srv_.listen_after_bind(); });
        while (!srv_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServidorRHWeb() {
        srv_.stop();
        thread_.join();
    }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(porta_) + "/baixar"; }
    //! The companies the last download asked for.
    const std::string &Empresas() const { return empresas_; }

private:
    httplib::Server srv_;
    std::vector<std::string> linhas_;
    int status_;
    int corta_;
    int porta_ = 0;
    std::string empresas_;
    std::thread thread_;
};

} // namespace folha::test
