#include "platform/jovcomp/uVencimentoImp.h"

#include "platform/ombrel/uFeriadosMGR.h"

#include <memory>

namespace folha {

namespace {
//! Day of the month on which the GPS of the previous month's competence is due.
constexpr int kDiaVencimentoGPS = 20;
} // namespace

TDateTime TVencimentoImp::GetVencimento(TComponent * /*prOwner*/, TDateTime prCompetencia, int /*prTipoApuracao*/,
                                        int /*prCodImp*/, TSQLMGR * /*prSQL*/, int prCodEmp, bool prAntecipa,
                                        const std::string &prUF) {
    int ano = prCompetencia.Year(), mes = prCompetencia.Month() + 1;
    if (mes > 12) {
        mes = 1;
        ++ano;
    }
    TDateTime vencimento = TDateTime::EncodeDate(ano, mes, kDiaVencimentoGPS);
    std::unique_ptr<TFeriadosMGR> feriados(TFeriadosMGR::CreateMgr(nullptr));
    const std::string uf = prUF.empty() ? feriados->GetUFEmpresa(prCodEmp) : prUF;
    const int municipio = feriados->GetCodMunEmpresa(prCodEmp);
    while (!feriados->EhDiaUtil(vencimento, 0, uf, municipio))
        vencimento = vencimento + (prAntecipa ? -1 : 1);
    return vencimento;
}

} // namespace folha
