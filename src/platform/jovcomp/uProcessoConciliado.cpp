/*
 * Keeps the process-wide expense receiver and current date behind one mutex. A written batch
 * passes through EntregaDespesasDoLote, which gathers its expenses into the pending list, and then
 * GerarDespesasFinanceiro, which calls the receiver.
 */
#include "platform/jovcomp/uProcessoConciliado.h"

#include <mutex>
#include <utility>

namespace folha {

namespace {
std::mutex mutex_;
TReceptorDespesas receptor_;
TDateTime dataAtual_;
} // namespace

TDateTime WP_DATA_ATUAL() {
    std::lock_guard<std::mutex> lock(mutex_);
    return dataAtual_.IsNull() ? TDateTime::Today() : dataAtual_;
}

TDateTime SetWP_DATA_ATUAL(TDateTime prData) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(dataAtual_, prData);
}

int GetRefMicro() {
    const TDateTime d = WP_DATA_ATUAL();
    return d.Year() * 100 + d.Month();
}

void TProcessoConciliado::GerarDespesasFinanceiro(TComponent *prOwner, const TListaProcessoConciliado &prLista) {
    // The receiver is copied under the lock and called after its release, so it can itself call
    // WP_DATA_ATUAL or SetReceptor, which take the same non-recursive mutex.
    TReceptorDespesas receptor;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        receptor = receptor_;
    }
    if (receptor && !prLista.empty())
        receptor(prOwner, prLista);
}

void TProcessoConciliado::EntregaDespesasDoLote(TComponent *prOwner, std::vector<TDadosProcessoConciliado> &prLote,
                                                std::unique_ptr<TListaProcessoConciliado> &prLista) {
    if (!prLote.empty()) {
        if (!prLista)
            prLista = std::make_unique<TListaProcessoConciliado>();
        prLista->insert(prLista->end(), prLote.begin(), prLote.end());
        prLote.clear();
    }
    if (prLista) {
        // Moving the list out leaves prLista null before the call, so an exception from the
        // receiver still frees the list and these expenses are not handed over twice.
        const std::unique_ptr<TListaProcessoConciliado> despesas = std::move(prLista);
        GerarDespesasFinanceiro(prOwner, *despesas);
    }
}

TReceptorDespesas TProcessoConciliado::SetReceptor(TReceptorDespesas prReceptor) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(receptor_, std::move(prReceptor));
}

bool TProcessoConciliado::TemReceptor() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(receptor_);
}

} // namespace folha
