/*
 * Reads the tax register and company rows behind the guide screens and derives a guide's dates
 * from its reference month. SetFDaoCadImp changes the current tax only once its row is found, and
 * both date methods step to the following month first. Nullable columns of the tax and phase
 * tables get their default in the SQL.
 */
#include "platform/jovcomp/uProcessoImpostoPadrao.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

namespace folha {

bool TImpostosEmitidosPadraoMGR::SetFDaoCadImp(int prCodImp) {
    TSQLMGR imp(nullptr);
    imp.CommandText("select coalesce(BDANTECIPA, 'FALSE') BDANTECIPA from TIMPOSTO where BDCODIMP = ?",
                    {Variant(prCodImp)});
    // Returning before any assignment leaves the previous tax current when the code is unknown.
    if (imp.IsEmpty())
        return false;
    FImpAtu = prCodImp;
    FAntecipa = UpperCase(Trim(imp.FN("BDANTECIPA").AsString())) == "TRUE";
    FPerApuracao = 1;
    return true;
}

TDateTime TImpostosEmitidosPadraoMGR::GetPagamento(int prReferencia) const {
    // The 20th of the month after the reference, the union dues' and most payroll taxes' due day.
    const int seguinte = IncReferencia(prReferencia, 1);
    return TDateTime::EncodeDate(seguinte / 100, seguinte % 100, FDiaVencimento ? FDiaVencimento : 20);
}

TDateTime TImpostosEmitidosPadraoMGR::GetVencimento(bool, bool) {
    // Reference 202312 becomes 202401, so the due date is 31 January 2024; 202401 gives 29
    // February 2024.
    const int seguinte = IncReferencia(FFiltro.FReferenciaTela, 1);
    const int ano = seguinte / 100, mes = seguinte % 100;
    return TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));
}

void TImpostoMGR::Select_LoadDaoSelect(const std::string &prCondicao) {
    CommandText("select imp.* from TIMPOSTO imp where " + prCondicao);
}

void TImpostosEmitidosPadraoMGR::SetCriaDadosImpostosImpressao() {
    // A new data set replaces the old one, so rows of an earlier computation are dropped.
    FDadosImpostos.reset(TSQLMGR::CreateMgr(nullptr));
    FDadosImpostos->AddFieldDef("bdCODEMP", VarType::Integer);
    FDadosImpostos->AddFieldDef("bdREFERENCIA", VarType::Integer);
    FDadosImpostos->AddFieldDef("bdNOMEEMP", VarType::Text, 100);
    FDadosImpostos->AddFieldDef("bdVALOR", VarType::Money);
}

bool TGPSContratanteEmitidosJOVMGR::Inicializa() {
    TSQLMGR::Inicializa();
    FDaoSelect.reset(TSQLMGR::CreateMgr(nullptr));
    // The outer join keeps companies without a phase row, with BDREFINIDCTFWEB as 0.
    FDaoSelect->CommandText("select E.BDCODEMP, coalesce(F.BDREFINIDCTFWEB, 0) BDREFINIDCTFWEB from TEMPRESAS E left "
                            "outer join QRH_ESOCIAL_TFASEAMENTO F on (F.BDCODEMP = E.BDCODEMP) order by E.BDCODEMP");
    return true;
}

} // namespace folha
