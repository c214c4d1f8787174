#pragma once
// Who is changing a calculation on screen: a lease per company, employee, month and screen class,
// taken when a calculation on screen becomes new or changed and freed when it is stored, deleted or
// abandoned, or when it expires. A second screen on the same calculation is told who holds it and only
// shows it. The leases live in the process: two hosts on one database server are kept apart by the
// check at store (the stored rows read again in the store's transaction).
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace folha {

struct TChaveArrendamento {
    int Empresa = 0, Colaborador = 0, Referencia = 0;
    std::string Classe;
    bool operator<(const TChaveArrendamento &o) const {
        return std::tie(Empresa, Colaborador, Referencia, Classe) <
               std::tie(o.Empresa, o.Colaborador, o.Referencia, o.Classe);
    }
};

class TArrendamentos {
public:
    using Relogio = std::chrono::steady_clock;
    //! The leases of the process.
    static TArrendamentos &Processo();
    //! Takes or renews the lease for the holder; false when another holder has it (prOutro: his name).
    bool Toma(const TChaveArrendamento &prChave, const std::string &prTitular, const std::string &prNome,
              std::string &prOutro);
    //! The name of another holder of the lease; empty when it is free or the holder's own.
    std::string Outro(const TChaveArrendamento &prChave, const std::string &prTitular);
    void Libera(const TChaveArrendamento &prChave, const std::string &prTitular);
    //! Frees every lease of the holder (its screen closed).
    void LiberaTodos(const std::string &prTitular);
    //! How long an untouched lease lasts.
    std::chrono::milliseconds Validade{std::chrono::minutes(15)};

private:
    struct TArrendamento {
        std::string Titular, Nome;
        Relogio::time_point Desde;
    };
    bool Vigente(const TArrendamento &a) const { return Relogio::now() - a.Desde < Validade; }
    std::mutex FMutex;
    std::map<TChaveArrendamento, TArrendamento> FLista;
};

} // namespace folha
