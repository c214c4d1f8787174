/*
 * Keeps one process-wide table of leases, each key held by one holder with a display name and the
 * time it was taken. Taking, querying and releasing lock the same mutex, so a check and the change
 * that follows it cannot be split by another thread. An expired lease stays in the table but no
 * longer blocks others.
 */
#include "screens/kit/uArrendamentoTela.h"

namespace folha {

TArrendamentos &TArrendamentos::Processo() {
    static TArrendamentos a;
    return a;
}

bool TArrendamentos::Toma(const TChaveArrendamento &prChave, const std::string &prTitular, const std::string &prNome,
                          std::string &prOutro) {
    std::lock_guard<std::mutex> l(FMutex);
    auto it = FLista.find(prChave);
    // The same holder passes and renews the time below; a different one passes only once Vigente
    // rejects the old lease.
    if (it != FLista.end() && it->second.Titular != prTitular && Vigente(it->second)) {
        prOutro = it->second.Nome;
        return false;
    }
    FLista[prChave] = {prTitular, prNome, Relogio::now()};
    return true;
}

std::string TArrendamentos::Outro(const TChaveArrendamento &prChave, const std::string &prTitular) {
    std::lock_guard<std::mutex> l(FMutex);
    auto it = FLista.find(prChave);
    if (it == FLista.end() || it->second.Titular == prTitular || !Vigente(it->second))
        return "";
    return it->second.Nome;
}

void TArrendamentos::Libera(const TChaveArrendamento &prChave, const std::string &prTitular) {
    std::lock_guard<std::mutex> l(FMutex);
    auto it = FLista.find(prChave);
    if (it != FLista.end() && it->second.Titular == prTitular)
        FLista.erase(it);
}

void TArrendamentos::LiberaTodos(const std::string &prTitular) {
    std::lock_guard<std::mutex> l(FMutex);
    for (auto it = FLista.begin(); it != FLista.end();)
        it = it->second.Titular == prTitular ? FLista.erase(it) : std::next(it);
}

} // namespace folha
