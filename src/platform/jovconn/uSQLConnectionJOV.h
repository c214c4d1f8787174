#pragma once
// The connection to the web HR's application server: its name, driver and parameters (the server's
// "URL"), and the callback through which the server reports the progress of a long call. The server
// is reached over HTTP; docs/rhweb-download.md tells the exchange.
#include "platform/Exceptions.h"
#include "platform/TComponent.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace folha {

//! The server could not be reached, answered an error or broke off its answer.
class EFalhaServidor : public Exception {
public:
    using Exception::Exception;
};

//! A message of the server during a call: one JSON value in, one JSON value back.
class TDBXCallback {
public:
    virtual ~TDBXCallback() = default;
    virtual nlohmann::json Execute(const nlohmann::json &Arg) = 0;
};

class TSQLConnectionJOV : public TComponent {
public:
    explicit TSQLConnectionJOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TSQLConnectionJOV"; }

    std::string ConnectionName;
    std::string DriverName;
    bool LoginPrompt = true;
    std::map<std::string, std::string> Params; //!< "URL": the server's address (http://host:port/path)

    //! Checks the parameters: a connection without a server address is refused (EDadosInvalidos).
    void Open();
    bool Connected() const { return FConnected; }
    const std::string &URL() const;

private:
    bool FConnected = false;
};

namespace TdmJOVConnection {
//! The connection's parameters: the "URL" already given (the command line's --url), else the
//! environment's FOLHA_RHWEB_URL.
void loadConnectionParams(TSQLConnectionJOV &prConexao);
} // namespace TdmJOVConnection

} // namespace folha
