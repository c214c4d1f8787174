#pragma once
// The calculation the demo sections run: a monthly payroll of the demo company that stores nothing
// and reads no averages, paid on the last day of its month.
#include "engine/uCalculo.h"
#include "platform/Referencia.h"

namespace folha::app {

class TCalculoDemoBase : public TCalculo {
public:
    explicit TCalculoDemoBase(TComponent *owner) : TCalculo(owner) {}
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }
};

} // namespace folha::app
