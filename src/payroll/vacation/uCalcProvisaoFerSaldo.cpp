// The vacation-provision line calculator: the opening balance of an employee who enters the provision.
#include "payroll/vacation/uCalcProvisaoFer.h"

#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "payroll/vacation/uCalculo_Ferias.h"

#include <memory>

namespace folha {

using namespace uCalcProvisaoFer;
using enum TTipoProvisaoFerias;

void TCalcProvisaoFer::pCalculaSaldoInicial() {
    // An employee with accumulated provision carries his balance already. Zeroed rows alone (months in
    // which he had nothing to provision) are no provision: without this, a period first valued in a later
    // month would show its whole value as balance with no movement to post it.
    if (FDAOFeriasSoma && FDAOFeriasSoma->SearchKey("BDCODEMP;BDCODCOL;BDLINHAPFER",
                                                    {Variant(FCodEmp), Variant(FCodCol), Variant(Ord(tpFerPrincipal))}))
        return;
    const bool DeveGeralSaldoInicial = !GetExisteProvisaoAnteriores(FCodEmp, FReferencia);
    if (DeveGeralSaldoInicial)
        GeraSaldoInicial();
    else
        GeraAcertoSemProvisaoMesAnterior();
}

void TCalcProvisaoFer::GeraSaldoInicial() {
    TLinhaProvisaoFerias *linha = FDadosProvisao->Add(tpFerSaldoInicial);
    FLFerSaldoInicial = linha;
    for (const char *nome : wArrayProperty)
        ValorProvisaoFerias(*linha, nome) = fValorSaldoInicial(nome);
}

void TCalcProvisaoFer::GeraAcertoSemProvisaoMesAnterior() {
    const Variant emp(FCodEmp), col(FCodCol);
    std::unique_ptr<TProvisaoFeriasMGR> ultima(TProvisaoFeriasMGR::CreateMgr(nullptr, false));
    ultima->CommandText(" select * from QRHF_EMP_TPROVISAOFERIAS  where bdcodemp = ? and bdcodcol = ? and BDREFPFER = "
                        "(select max(BDREFPFER) from QRHF_EMP_TPROVISAOFERIAS where bdcodemp = ? and bdcodcol = ? and "
                        "BDREFPFER < ?) ",
                        {emp, col, emp, col, Variant(FReferencia)});
    // L: the balance line of the period in the employee's latest earlier provision month (0 when none).
    TLinhaProvisaoFerias l(tpFerSaldo);
    if (ultima->SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER;BDLINHAPFER",
                          {Variant(FCodEmp), Variant(FCodCol), Variant(FDadosProvisao->GetIniPerAquis()),
                           Variant(Ord(tpFerSaldo))}))
        AtribuiValores(l, ValoresGravados(*ultima));
    for (const char *nome : wArrayProperty) {
        const Currency d = CortaJOV(fValorSaldoInicial(nome) - ValorProvisaoFerias(&l, nome), 2);
        if (!d.IsZero() && FLFerAcerto)
            ValorProvisaoFerias(*FLFerAcerto, nome) += d;
    }
}

Currency TCalcProvisaoFer::GetSoma(const std::string &prProperty) {
    return ValorProvisaoFerias(FLFerPagoMes, prProperty) + ValorProvisaoFerias(FLFerAcertoPagto, prProperty) +
           ValorProvisaoFerias(FLFerAcPgTransf, prProperty) + ValorProvisaoFerias(FLFerAcPgTransfEmp, prProperty);
}

Currency TCalcProvisaoFer::GetDesc(const std::string &prProperty) {
    return ValorProvisaoFerias(FLFer112, prProperty) + ValorProvisaoFerias(FLFerAcerto, prProperty) +
           ValorProvisaoFerias(FLFerAcTransf, prProperty) + ValorProvisaoFerias(FLFerAcTransfEmp, prProperty);
}

Currency TCalcProvisaoFer::fValorSaldoInicial(const std::string &prProperty) {
    return ValorProvisaoFerias(FLFerSaldo, prProperty) + GetSoma(prProperty) - GetDesc(prProperty);
}

bool TCalcProvisaoFer::GetExisteProvisaoAnteriores(int prEmpresa, int prReferencia) {
    const std::string chave = std::to_string(prEmpresa) + "." + std::to_string(prReferencia);
    TListaEmpresaSemProvisao local;
    TListaEmpresaSemProvisao &lista = FListaEmpresaSemProvisao ? *FListaEmpresaSemProvisao : local;
    if (auto it = lista.find(chave); it != lista.end())
        return it->second.wExiste;
    TObjControleSaldoInicial &obj = lista[chave];
    obj.wEmpresa = prEmpresa;
    obj.wReferencia = prReferencia;
    std::unique_ptr<TSQLMGR> sql(TSQLMGR::CreateMgr(nullptr));
    sql->CommandText("select first 1 * from QRHF_EMP_TPROVISAOFERIAS where bdcodemp = " + std::to_string(prEmpresa) +
                     " and BDREFPFER < " + std::to_string(prReferencia));
    obj.wExiste = !sql->IsEmpty();
    return obj.wExiste;
}

} // namespace folha
