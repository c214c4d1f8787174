#include "platform/ombrel/uCalculoPadraoMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"

namespace folha {

TCalculoPadraoMGR::~TCalculoPadraoMGR() = default;

int TCalculoPadraoMGR::RC_GetCodEmp() { return FRC ? FRC->FN("BDCODEMP").AsInteger() : 0; }
int TCalculoPadraoMGR::RC_GetCodCol() { return FRC ? FRC->FN("BDCODCOL").AsInteger() : 0; }
int TCalculoPadraoMGR::RC_GetRef() { return FRC ? FRC->FN("BDREF").AsInteger() : 0; }

std::string TCalculoPadraoMGR::GetMontaCamposSql(const std::vector<std::string> &prCampos,
                                                 const std::string &prOperador) {
    std::string s;
    for (const auto &c : prCampos)
        s += (s.empty() ? "" : " " + prOperador + " ") + "coalesce(" + c + ", 0)";
    return "(" + s + ")";
}

namespace {

//! "delete from T where C" becomes the deletions of the entries whose keys T's rows of C hold, so that
//! the old entries leave with their links and no entry is left without one.
void ExclusoesComLancamentos(const std::string &prExclusao, TListaScript &prLista) {
    std::string sql = Trim(prExclusao);
    while (!sql.empty() && sql.back() == ';')
        sql = Trim(sql.substr(0, sql.size() - 1));
    const std::string prefixo = "delete from ";
    if (UpperCase(sql.substr(0, prefixo.size())) == UpperCase(prefixo)) {
        const std::string chaves = "(select BDCHAVE from " + sql.substr(prefixo.size()) + ")";
        prLista.Add("delete from QSUC_EMPRESAS_TLCC where BDCHAVE in " + chaves);
        prLista.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in " + chaves);
    }
    prLista.Add(sql);
}

//! Clears the re-posting state however the run ends.
struct FimRecontabilizacao {
    TCalculoPadraoMGR &mgr;
    ~FimRecontabilizacao() {
        mgr.FEmRecontabilizacao = false;
        if (mgr.FContabiliza)
            mgr.FContabiliza->ClearContabilizacao();
    }
};

} // namespace

int TCalculoPadraoMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                     TInconsistencias_JOV *prInconsistencias) {
    if (!FoiCriadoProcessoRecontabiliza())
        return 0;
    FInconsistencias = prInconsistencias;
    if (!FContabiliza)
        FContabiliza = Criar_Contabilizacao();
    FContabiliza->ClearContabilizacao();
    FContabiliza->FApenasClientDataSet = false;
    FEmRecontabilizacao = true;
    const FimRecontabilizacao fim{*this};
    const int errosAntes = prInconsistencias ? prInconsistencias->CountErros() : 0;
    for (auto *ds : {&FRC, &FRCV, &FRCA, &FRCE})
        if (!*ds)
            ds->reset(TSQLMGR::CreateMgr(nullptr));

    // The stored calculations of the period, in company, month and employee order.
    const std::string where =
        FContabIndCol
            ? GetWhereCalc_Online_Col(prDataIni, prDataFim, prCodEmp, prNovoPlano, FCodColInd, prInconsistencias)
            : GetWhereCalc_Online(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias);
    const std::string ordem = GetOrdemCalc_Online();
    FRC->CommandText(GetSqlCalc_Online(prDataIni, prDataFim, prCodEmp) + where +
                     (ordem.empty() ? " order by calc.BDCODEMP, calc.BDCODCOL" : ordem));
    int postados = 0;
    for (FRC->First(); !FRC->Eof(); FRC->Next()) {
        // The item register is read as it was in the calculation's month.
        SetCompentencia(RC_GetRef());
        FRCV->CommandText(GetSqlVerbas_Online(prDataIni, prDataFim, prCodEmp, prCodEmp) + where +
                          GetWhereColab_Online() + GetOrdemVerbas_Online());
        AntesRecontabilizaCalcAtual(FRCA.get(), FRCE.get());
        CarregaLinhasOnline();
        ContabilizaClient();
        if (!FContabiliza->Debito_Credito_Lote_OK(false)) {
            if (prInconsistencias)
                prInconsistencias->Add_Erro(
                    "O valor para contabilização não confere. " + GetDescricaoClasseRecontabiliza() + ", colaborador " +
                    std::to_string(RC_GetCodCol()) + ", referência " + std::to_string(RC_GetRef()) + ".");
            FContabiliza->ClearContabilizacaoLote();
            return -1;
        }
        FContabiliza->ContabilizaLoteVerificacao();
        ++postados;
    }
    if (prInconsistencias && prInconsistencias->CountErros() > errosAntes)
        return -1;
    if (!FContabiliza->Debito_Credito_OK(false)) {
        if (prInconsistencias)
            prInconsistencias->Add_Erro("O valor para contabilização não confere.\r" +
                                        FContabiliza->fMensagemDiferenca());
        return -1;
    }
    // The old entries and links leave in the transaction that writes the new ones.
    TListaScript exclusoes;
    for (const std::string &s :
         GetScriptDeleteIntermediarios(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias))
        ExclusoesComLancamentos(s, exclusoes);
    FContabiliza->Contabilizar(exclusoes);
    return postados;
}

} // namespace folha
