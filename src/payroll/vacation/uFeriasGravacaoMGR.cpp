#include "payroll/vacation/uFeriasGravacaoMGR.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "payroll/vacation/uCalculo_Ferias.h"
#include "payroll/vacation/uVerbaFeDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

namespace folha {

namespace gravacaoferias {

int AnoMes(TDateTime d) { return d.IsNull() ? 0 : d.Year() * 100 + d.Month(); }
Variant Flag(bool b) { return Variant(std::string(b ? "TRUE" : "FALSE")); }
//! The item tables keep their amounts as floating-point columns.
Variant Real(Currency c) { return Variant(c.ToDouble()); }

} // namespace gravacaoferias

using gravacaoferias::AnoMes;

TFeriasGravacaoMGR::~TFeriasGravacaoMGR() = default;

bool TFeriasGravacaoMGR::Inicializa() {
    tabela::TMgr<TFeriasGravacaoMGR, TFerias>::Inicializa();
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrFerias;
    FArrayComp.clear();
    FCalc = nullptr;
    FCalculoFerias = nullptr;
    FDaoFeriasColetivas = std::make_unique<TDAOFactory>(nullptr, consts::dmRHEmpresaCadastro,
                                                        "tbFeriasColetivas", "QRH_EMP_TFERIAS_COLETIVAS");
    FDAOVerbasGravacao.reset(TVerbaFeMGR::CreateMgr(nullptr, true));
    FDAOFeriasRefGravacao.reset(TFeriasRefMGR::CreateMgr(nullptr, true));
    FDAOVerbasFeriasRefGravacao.reset(TVerbaRFEMGR::CreateMgr(nullptr, true));
    FDAOA13Sal.reset(TAd13SalarioMGR::CreateMgrGravacao(nullptr));
    FDAODepPensao.reset(TQRHF_EMP_TFEPENSAO_DEPMGR::CreateMgr(nullptr, true));
    FDAOFeriasBaseCalc.reset(TFeriasBaseCalcMGR::CreateMgr(nullptr, true));
    CriaIncorporadora();
    return true;
}

void TFeriasGravacaoMGR::PrepareGravacao() {
    PreparaVazia("select * from QRH_EMP_TFERIAS where  BDCODEMP is null");
    FDaoFeriasColetivas->PreparaVazia("select first 0 * from QRH_EMP_TFERIAS_COLETIVAS");
    FDAOVerbasGravacao->PrepareGravacao();
    FDAOFeriasRefGravacao->PrepareGravacao();
    FDAOVerbasFeriasRefGravacao->PrepareGravacao();
    FDAOA13Sal->PrepareGravacao();
    FDAODepPensao->PreparaGravacao();
    FDAOFeriasBaseCalc->PrepareGravacao();
    FListaExclusao.Clear();
    FTotaisLote = TTotaisLote{};
}

const TCalculo13PadraoMGR::TContabil13 &TFeriasGravacaoMGR::Contabil() const {
    // A vacation posts its net pay and items; it has no FGTS posting.
    static const TContabil13 k{int(TTipoCalculoRH::tcalcFerias), false, "LIQFER", "", "férias", 8, false};
    return k;
}

const TCalculo13PadraoMGR::TRecontabil13 &TFeriasGravacaoMGR::Recontabil() const {
    static const TRecontabil13 k{"QRH_EMP_TFERIAS", "BDREFINIFE", "BDVALORFGTSFE", "BDDATAPAGFE",
                                 "QRHF_EMP_TVERBAFE", "BDVALVFE", nullptr, false, "SP_QRHF_RETORNA_TOMADOR_FER",
                                 "BDREFINIFE"};
    return k;
}

TDateTime TFeriasGravacaoMGR::GetDataContabilizacao(TDateTime P) const {
    if (FIniGozo.IsNull() && FDiasAbono > Currency())
        return FRefAbono > 0 && FRefAbono < AnoMes(P) ? PrimeiroDiaMes(FRefAbono) : P;
    return !FIniGozo.IsNull() && FIniGozo < P ? FIniGozo : P;
}

TDateTime TFeriasGravacaoMGR::DataLancamento(int, TDateTime prPagamento) const {
    return GetDataContabilizacao(prPagamento);
}

std::string TFeriasGravacaoMGR::Vinculo(int prTipo, std::vector<Variant> &p, int prCodVer) const {
    // The vacation being posted: the one stored now or, in a re-posting, the stored one of the line.
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    const Variant ini = FIniPerAquis.IsNull() ? Variant() : Variant(FIniPerAquis);
    const Variant cod(FCodFerias);
    if (prTipo == 2) {
        p = {Variant(rc.CodCol), Variant(prCodVer), ini, cod, Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
        return "insert into TOL_QRHF_EMP_TVERBA_FER (BDCODCOL, BDCODVER, BDINIPERAQUISFE, BDCODFE, BDCODEMP, "
               "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)";
    }
    p = {Variant(rc.CodCol), ini, cod, Variant(rc.CodEmp), Variant(rc.CodEmpSuc)};
    return "insert into TOL_QRHF_EMP_TCALC_FER (BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
           "values (?, ?, ?, ?, ?, ?)";
}

bool TFeriasGravacaoMGR::ContabilizaLinhaVerba(const TLinhaVerba13Online &prLinha) const {
    // The advance of the 13th salary paid with the vacation is posted by its own record.
    return prLinha.Classificacao.substr(0, 1) != "4";
}

// --- re-posting -------------------------------------------------------------------------------------------
//
// The stored vacations are read through QRH_SP_SOMA_FERIAS_RECIBO (one line per receipt paid in the period)
// and their items through QRH_SP_SOMA_VERBA_FERIAS_RECIBO. Every value written into these statements is a
// number or a date of the program's own (the company code and the period's dates), never a text from outside.

namespace gravacaoferias {

std::string S(int n) { return std::to_string(n); }

//! The payment-date condition of the period on the alias calc.
std::string PeriodoPagamento(TDateTime prDataIni, TDateTime prDataFim) {
    return " and calc.bddatapagfe >= " + SqlDate(prDataIni) +
           (prDataFim.IsNull() ? "" : " and calc.bddatapagfe <= " + SqlDate(prDataFim));
}

//! The period's dates as the receipts' procedures take them: quoted database dates, null for no end.
std::string DatasProcedimento(TDateTime prDataIni, TDateTime prDataFim) {
    return QuotedStr(TDateTime_JOV::GetDBData(prDataIni)) + ", " +
           (prDataFim.IsNull() ? std::string("null") : QuotedStr(TDateTime_JOV::GetDBData(prDataFim)));
}

} // namespace gravacaoferias

std::vector<std::string> TFeriasGravacaoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                           int prCodEmp, int,
                                                                           TInconsistencias_JOV *) {
    const std::string W = "select * from qrh_emp_tferias calc where calc.bdcodemp = " + gravacaoferias::S(prCodEmp) +
                          gravacaoferias::PeriodoPagamento(prDataIni, prDataFim);
    const std::string liga = " and tol.bdcodemp = calc.bdcodemp and tol.bdcodcol = calc.bdcodcol and "
                             "tol.bdiniperaquisfe = calc.bdiniperaquisfe and tol.bdcodfe = calc.bdcodfe) ";
    return {"delete from TOL_QRHF_EMP_TCALC_FER tol where exists(" + W + liga + ";",
            "delete from TOL_QRHF_EMP_TVERBA_FER tol where exists(" + W + liga + ";"};
}

std::string TFeriasGravacaoMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                    TInconsistencias_JOV *) {
    const std::string w = !FFiltroMudaAlocacao.empty() ? FFiltroMudaAlocacao
                                                       : " where calc.bdcodemp = " + gravacaoferias::S(prCodEmp) +
                                                             gravacaoferias::PeriodoPagamento(prDataIni, prDataFim);
    return w + " and (exists (select 1 from QRHF_EMP_TVERBAFE VFE where VFE.BDCODEMP = CALC.BDCODEMP and "
               "VFE.BDCODCOL = CALC.BDCODCOL and VFE.BDINIPERAQUISFE = CALC.BDINIPERAQUISFE and VFE.BDCODFE = "
               "CALC.BDCODFE)) ";
}

std::string TFeriasGravacaoMGR::GetWhereColab_Online() {
    return " and calc.bdcodcol = " + gravacaoferias::S(RC_GetCodCol()) +
           " and calc.bdiniperaquisfe = " + SqlDate(FRC->FN("BDINIPERAQUI").AsDateTime()) +
           " and calc.bdcodfe = " + gravacaoferias::S(FRC->FN("BDCODFE").AsInteger());
}

std::string TFeriasGravacaoMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The class the calculation posted with: the class's group when the class register has the class,
    // else the contract's class itself; the cost centre of the order the vacation was stored with. A
    // vacation whose employee lacks either is still read: its old entries leave with the period's.
    const std::string fimSCP =
        prDataFim.IsNull() ? "" : " and (SCP.BDDATAINICIAL is null or SCP.BDDATAINICIAL <= " + SqlDate(prDataFim) + ")";
    return "select calc.BDCODEMP, calc.BDCODCOL, colcad.BDNOMCOL, (select BDAAAAMM from "
           "AAAAMM(coalesce(calc.BDDATAPAGFE, "
           "calc.BDINIPERGOZOFE))) BDREF, calc.bdiniperaquisfe BDINIPERAQUI, calc.BDCODFE, calc.bddatapagfe "
           "BDPAGAMENTO, "
           "coalesce(classe.bdgrupocla, COLCON_VINC.BDCODCLA) bdclasse, calc.bdliquido BDLIQUIDO, "
           "his.bdcodcentro bdplanoCC, his.bdcodtpcc bdCODCC, cc.bdctalon bdClassificacaoCC, "
           "'Período aquisitivo: '||calc.bdcodfe||' de '||" +
           TDateTime_JOV::DateFirebirdToStr("calc.bdiniperaquisfe") + "||' até '||" +
           TDateTime_JOV::DateFirebirdToStr("calc.bdfimperaquisfe") +
           " BDDESCAUX, INCORP.BDCODEMPREENDIMENTO, "
           // The successor company: the participation-account company (SCP) of the company whose
           // identification is the tax number of the service taker the vacation is charged to, when the
           // company posts by SCP and one is in force in the period; else the company itself.
           "coalesce(case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
           "SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP where SCP.BDCODEMP = calc.BDCODEMP and SCP.BDIDENTIFICACAOSCP = "
           "(select first 1 TOM.BDCNPJTOM from QRH_BASE_TCUSTOM TOM where TOM.BDCODCENTRO = TOMA.BDCODCENTRO and "
           "TOM.BDCODTPCC = TOMA.BDCODTPCC)" +
           fimSCP + " and (SCP.BDDATAFINAL is null or SCP.BDDATAFINAL >= " + SqlDate(prDataIni) +
           ")) end, calc.BDCODEMP) BDCODEMPSUC, "
           // What the accounting rows of the family read, and what dates the vacation's entries.
           "0 BDREF13ORIG, 'FALSE' BDCALCFER, 0 BDVALORFGTS, calc.BDDATAPAGFE BDDATAPGTO, "
           "calc.BDINIPERGOZOFE, calc.BDQTDABONOFE, calc.BDREFPAGABOFE "
           "from QRH_SP_SOMA_FERIAS_RECIBO(" +
           QuotedStr("BDCODEMP = " + gravacaoferias::S(prCodEmp)) + ", '', null, null, " +
           gravacaoferias::DatasProcedimento(prDataIni, prDataFim) +
           ") calc "
           "left outer join VW_QRH_EMP_TCOLCON_CAD colcad on (calc.bdcodcol = colcad.bdcodcol and calc.bdcodemp = "
           "colcad.bdcodemp) "
           "left outer join VW_QRH_EMP_TCOLCON_VINC COLCON_VINC on (COLCON_VINC.BDCODEMP = calc.BDCODEMP and "
           "COLCON_VINC.BDCODCOL = calc.BDCODCOL) "
           "left outer join QRH_BASE_TCLASSE CLASSE on (COLCON_VINC.BDCODCLA = CLASSE.BDCODCLA) "
           "left outer join QRH_EMP_TCOLCON_CC his on (calc.bdcodcol = his.bdcodcol and calc.bdcodemp = his.bdcodemp "
           "and calc.bdordem = his.bdordem) "
           "left outer join CENTROS_TPCC cc on (cc.bdcodcentro = his.bdcodcentro and cc.bdcodtpcc = his.bdcodtpcc) "
           "left outer join SP_QRHF_RETORNA_TOMADOR_FER(" +
           QuotedStr("BDCODEMP = " + gravacaoferias::S(prCodEmp)) +
           ", 'BDCODCOL = ' || calc.BDCODCOL, "
           "calc.BDREFFERIAS, " +
           SqlDate(prDataIni) +
           ") TOMA on (TOMA.BDCODEMP = calc.BDCODEMP and TOMA.BDCODCOL = calc.BDCODCOL and TOMA.BDORDEM = "
           "calc.BDORDEM and TOMA.BDINIPERAQUISFE = calc.BDINIPERAQUISFE and TOMA.BDCODFE = calc.BDCODFE) "
           "left outer join SP_QRHF_CODEMPREENDIMENTO(calc.BDCODEMP, calc.BDREFFERIAS, his.BDCODTPCC, his.BDCODCENTRO) "
           "INCORP on (INCORP.BDCODEMP = calc.BDCODEMP) "
           "left outer join VW_TEMPRESAS_REF EMPREF on (EMPREF.BDCODEMP = calc.BDCODEMP)";
}

std::string TFeriasGravacaoMGR::GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                    int prCodEmpSucessora) {
    // The procedure is asked for the current line's vacation only: the where text keeps only it, and the
    // procedure then reads one vacation's items instead of the whole period's.
    std::string col = "''", ini = "null", cod = "null";
    if (FRC && FRC->FieldCount() > 0 && !FRC->Eof()) {
        col = QuotedStr("BDCODCOL = " + gravacaoferias::S(RC_GetCodCol()));
        ini = QuotedStr(TDateTime_JOV::GetDBData(FRC->FN("BDINIPERAQUI").AsDateTime()));
        cod = gravacaoferias::S(FRC->FN("BDCODFE").AsInteger());
    }
    return "select vcalc.bdcodemp, vcalc.bdcodcol, vcalc.bdiniperaquisfe BDINIPERAQUI, vcalc.bdcodfe, "
           "vcalc.bdcodver, ver.bdtipocodver bdtipver, vcalc.bdvalvfe bdvalor, v.bddescver BDDESCVER, "
           "v.bdclaver BDCLASSVER, " +
           gravacaoferias::S(prCodEmpSucessora) + " as BDCODEMPSUC from QRH_SP_SOMA_VERBA_FERIAS_RECIBO(" +
           QuotedStr("BDCODEMP = " + gravacaoferias::S(prCodEmp)) + ", " + col + ", " + ini + ", " + cod + ", 0, " +
           gravacaoferias::DatasProcedimento(prDataIni, prDataFim) +
           ", null, 'TRUE') vcalc "
           "join qrh_emp_tferias calc on (vcalc.bdcodemp = calc.bdcodemp and vcalc.bdcodcol = calc.bdcodcol and "
           "vcalc.bdiniperaquisfe = calc.bdiniperaquisfe and vcalc.bdcodfe = calc.bdcodfe) "
           "join vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vcalc.bdcodver) "
           "join qrh_base_tverbas v on (v.bdcodver = vcalc.bdcodver) ";
}

void TFeriasGravacaoMGR::CarregaLinhasOnline() {
    // The entries are dated and linked as the calculation of the vacation dated and linked them.
    TSQLMGR &q = *FRC;
    FIniPerAquis = q.FN("BDINIPERAQUI").AsDateTime();
    FCodFerias = q.FN("BDCODFE").AsInteger();
    FIniGozo = q.FN("BDINIPERGOZOFE").IsNull() ? TDateTime() : q.FN("BDINIPERGOZOFE").AsDateTime();
    FDiasAbono = q.FN("BDQTDABONOFE").IsNull() ? Currency() : q.FN("BDQTDABONOFE").AsCurrency();
    FRefAbono = q.FN("BDREFPAGABOFE").IsNull() ? 0 : q.FN("BDREFPAGABOFE").AsInteger();
    FRefPagto = RC_GetRef();
    TCalculo13PadraoMGR::CarregaLinhasOnline();
}

// --- storage -----------------------------------------------------------------------------------------------

int TFeriasGravacaoMGR::VerbaFolhaNormal(TCalculo_Ferias &calc, const TVerbaCalc &v) {
    if (v.ClaVerNivel(1) != "9")
        return calc.GetEspelhoFolhaNormal(v.wVerba);
    const auto daEmpresa = [&](const char *classificacao) {
        return calc.FDAOVerbaEmp ? calc.FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(
                                       calc.GetCODEMP(), calc.GetTipoColaborador(), calc.GetClasse(), false,
                                       classificacao, 0, false, calc.GetIsAulista())
                                 : 0;
    };
    if (v.ClaVerNivel(3) == "9.010.0")
        return daEmpresa("9.010.0.2");
    if (v.ClaVerNivel(3) == "9.010.1")
        return daEmpresa("9.010.1.2");
    if (v.ClaVerNivel(4) == "9.001.0.2")
        return daEmpresa("9.001.1.6");
    if (v.ClaVerNivel(4) == "9.001.1.2")
        return daEmpresa("9.001.0.6");
    return 0;
}

bool TFeriasGravacaoMGR::PostFerias(TCalculo_Ferias *prCalculo) {
    if (!prCalculo || !prCalculo->FPerAquis)
        return false;
    TCalculo_Ferias &calc = *prCalculo;
    FCalculoFerias = prCalculo;
    TPerAqui &per = *calc.FPerAquis;
    TIntCalc *ic = calc.GetIntCalc();
    FIniGozo = per.FDataIniGozo;
    FDiasAbono = per.FDiasAbono_Dado;
    FRefAbono = per.FRefAbonoPec;
    FRefPagto = calc.GetDataPagamento().IsNull() ? calc.FReferencia : AnoMes(calc.GetDataPagamento());
    FIniPerAquis = per.FPerAquiIni;
    FCodFerias = per.FCodFerias;

    // 1. The postings first: the net pay without the 13th-salary advance, dated by the vacation.
    const Currency liquido = ic ? ic->Totaliza(TSomaCalc::scLiquido, {"4"}) : Currency();
    const bool postou = PostaContabilizacao(calc, "Cálculo de férias", liquido, Currency(),
                                            GetDataContabilizacao(calc.GetDataPagamento()));

    // 2, 3. Something to store, and the gate.
    Currency E, D, L;
    for (const auto &v : *calc.FVerbas)
        (v->GetTipoCodVer() == 0 || v->GetTipoCodVer() == 2 ? E : D) += v->wValor;
    for (int m = 0; m < per.RefCount(); ++m)
        L += per.GetRefFerias(m).FDiasLicencaRem;
    const bool temAlgo = !(E - D).IsZero() || E > Currency() || L > Currency();
    if (!(postou && temAlgo) && !calc.GetContratoIntermitente() && !calc.ColunaLigada("BDCONTRATOVERDEAMARELO")) {
        if (FContabiliza)
            FContabiliza->ClearContabilizacaoLote();
        return false;
    }

    // 4. The previous result of the same vacation goes first (its items, months and alimony with it).
    const std::vector<Variant> chave{Variant(calc.GetCODEMP()), Variant(calc.GetCODCOL()), Variant(per.FCodFerias),
                                     Variant(per.FPerAquiIni)};
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDCODFE = ? and BDINIPERAQUISFE = ?";
    if (per.FColetivasIndividual) {
        FListaExclusao.Add("delete from QRH_EMP_TFERIAS_COLETIVAS" + onde, chave);
        TSQLMGR::Emprestimo q;
        q->CommandText("select * from QRH_EMP_TFERIAS_COLETIVAS" + onde, chave);
        if (!q->Eof()) {
            per.FInicioFerColetivas = q->FN("BDINIFER").AsDateTime();
            per.FDiasFerColetivas = q->FN("BDQTDDIAS").AsCurrency();
            per.FFimFerColetivas = q->FN("BDFIMFER").AsDateTime();
        }
    } else if (per.FColetivas) {
        FListaExclusao.Add("delete from QRH_EMP_TFERIAS_COLETIVAS where BDCODEMP = ? and BDCODCOL = ? and BDINIFER = ?",
                           {Variant(calc.GetCODEMP()), Variant(calc.GetCODCOL()), Variant(per.FDataIniGozo)});
    }
    FListaExclusao.Add("delete from QRH_EMP_TFERIAS" + onde, chave);

    // 5. The instalment items of the month keep the payroll-loan limit of the vacation.
    if (calc.FDAOParc) {
        for (calc.FDAOParc->First(); !calc.FDAOParc->Eof(); calc.FDAOParc->Next()) {
            TDAOFactory &p = *calc.FDAOParc;
            if (p.FN("BDCODEMP").AsInteger() != calc.GetCODEMP() || p.FN("BDCODCOL").AsInteger() != calc.GetCODCOL() ||
                p.FN("BDREFPI").AsInteger() != calc.FReferencia)
                continue;
            FListaExclusao.Add("update QRH_EMP_TPARCELAMENTOS_ITENS set BDDESCCALCPAR_FER = ?, BDMAXIMOPAR_FER = ? "
                               "where BDCODEMP = ? and BDCODCOL = ? and BDCODPARC = ? and BDPARCELAPI = ?",
                               {Variant(calc.FDescCalculoParc), Variant(calc.FValorParcelaMaximo),
                                Variant(calc.GetCODEMP()), Variant(calc.GetCODCOL()),
                                Variant(p.FN("BDCODPARC").AsInteger()), Variant(p.FN("BDPARCELAPI").AsInteger())});
        }
    }

    // 6. Header, then the employee's postings join the run's.
    GravaCabecalho(calc);
    if (FContabiliza)
        FContabiliza->ContabilizaLoteVerificacao();

    // 7. Collective vacation.
    if (per.FColetivas || per.FColetivasIndividual) {
        TDAOFactory &c = *FDaoFeriasColetivas;
        c.Append();
        c.FieldByName("BDCODEMP").SetValue(Variant(calc.GetCODEMP()));
        c.FieldByName("BDCODCOL").SetValue(Variant(calc.GetCODCOL()));
        c.FieldByName("BDCODFE").SetValue(Variant(per.FCodFerias));
        c.FieldByName("BDINIPERAQUISFE").SetValue(Variant(per.FPerAquiIni));
        c.FieldByName("BDINIFER").SetValue(
            Variant(per.FInicioFerColetivas.IsNull() ? per.FDataIniGozo : per.FInicioFerColetivas));
        c.FieldByName("BDQTDDIAS").SetValue(Variant(per.FDiasFerColetivas));
        c.FieldByName("BDFIMFER").SetValue(
            Variant(per.FFimFerColetivas.IsNull() ? per.FDataFimGozo : per.FFimFerColetivas));
        c.Post();
    }

    // 8. The vacation's items (only those with a value) and the service time.
    VerificaTextosVerbas(*FDAOVerbasGravacao, calc);
    bool temAnuenio = false;
    for (const auto &item : *calc.FVerbas) {
        const TVerbaCalc &v = *item;
        if (v.wValor.IsZero())
            continue;
        if (v.ClaVer("3.001.1.3"))
            temAnuenio = true;
        TVerbaFeMGR &g = *FDAOVerbasGravacao;
        g.Append();
        g.SetCODEMP(calc.GetCODEMP());
        g.SetCODCOL(calc.GetCODCOL());
        g.SetINIPERAQUISFE(per.FPerAquiIni);
        g.SetCODFE(per.FCodFerias);
        g.SetCODVER(v.wVerba);
        g.SetREFVFE(v.wRef.ToDouble());
        g.SetREFAUXVFE(v.wRefAux.ToDouble());
        g.SetVALVFE(v.wValor.ToDouble());
        g.SetIGNREFAVFE_Bool(v.wIgFormRefAux);
        g.SetIGNREFVFE_Bool(v.wIgFormRef);
        g.SetIGNVALVFE_Bool(v.wIgFormVal);
        g.SetORVERBAFE(int(v.wOrVerba));
        g.SetCOMPESP(v.wDescCompOrigemVerba);
        g.SetFORMREFAUX(v.wDescFormRefAux);
        g.SetFORMREF(v.wDescFormRef);
        g.SetFORMVAL(v.wDescFormVal);
        g.SetALTINT_Bool(v.FAlteracaoInterna);
        g.Post();
    }
    Edit();
    SetTEMPOSERVFE(temAnuenio && ic ? ic->CompetenciaTempoServico() : -1);
    Post();

    // 9. The months and their items.
    GravaMeses(calc);

    // 10. Alimony per beneficiary, paid in the month of the payment.
    ParaCadaPensao(calc, [&](int prCodVer, const TDependentesPensao &dep) {
        TQRHF_EMP_TFEPENSAO_DEPMGR &g = *FDAODepPensao;
        g.Append();
        g.SetCODEMP(calc.GetCODEMP());
        g.SetCODCOL(calc.GetCODCOL());
        g.SetCODBENEF(dep.FCodDpn);
        g.SetINIPERAQUISFE(per.FPerAquiIni);
        g.SetCODFE(per.FCodFerias);
        g.SetCODVER(prCodVer);
        g.SetREFPEND(dep.FRefer);
        g.SetREFAUXPEND(dep.FRefAux);
        g.SetVALPEND(dep.FValor);
        g.SetREFPAGPEND(AnoMes(calc.GetDataPagamento()));
        g.Post();
    });

    // 11. Calculation bases.
    GravaBasesCalculo(calc);

    // 12. The 13th-salary advance paid with the vacation, as its own record.
    if (calc.CalculaAd13) {
        FDAOA13Sal->FInconsistencias = FInconsistencias;
        FDAOA13Sal->SetContabiliza(FContabiliza);
        calc.FReferenciaGozoFer = AnoMes(per.FDataIniGozo);
        calc.FReferencia = AnoMes(calc.GetDataPagamento());
        TResultado13Salario r;
        r.SalBase = calc.GetSalBaseDiaFolha_HoristaEsp(true);
        if (ic) {
            r.Liquido = ic->GetLiquidoAd13Salario();
            r.LiquidoAd13 = r.Liquido;
            r.BaseFGTS13 = ic->GetBaseFGTS13();
            r.ValFGTS13 = ic->GetValFGTS13();
        }
        FDAOA13Sal->PostAd13Salario(&calc, r, true, 0, calc.FReferenciaGozoFer);
    }

    FTotaisLote += TotaisDoColaborador(liquido, ic ? ic->GetValINSSFe() : Currency(),
                                       ic ? ic->GetValIRFe() : Currency(), ic ? ic->GetValFGTSFe() : Currency());
    return true;
}

void TFeriasGravacaoMGR::GravaCabecalho(TCalculo_Ferias &calc) {
    TPerAqui &per = *calc.FPerAquis;
    TIntCalc *ic = calc.GetIntCalc();
    const auto cur = [&](auto f) { return ic ? (ic->*f)() : Currency(); };
    Append();
    SetCODEMP(calc.GetCODEMP());
    SetCODCOL(calc.GetCODCOL());
    SetCODFE(per.FCodFerias);
    SetINIPERAQUISFE(per.FPerAquiIni);
    SetFIMPERAQUISFE(per.FPerAquiFim);
    if (ic) {
        SetTIPODEDUCAOFOLHA(ic->FTipoDeducaoUtilizada);
        SetVALORDESCONTOSIMPLIFICADO(ic->FValorDescontoSimplificado);
        SetVALORDIFERENCADEDUCOES(ic->FDiferencaDeducoes);
    }
    SetFOLHAAUTOMATICA_Bool(false);
    if (!per.FDataIniGozo.IsNull())
        SetINIPERGOZOFE(per.FDataIniGozo);
    if (!per.FDataFimGozo.IsNull())
        SetFIMPERGOZOFE(per.FDataFimGozo);
    SetREFPAGABOFE(per.FRefAbonoPec);
    SetREFINIFE(calc.FPrimeiraCompetencia);
    // The days the period gives up to its end; a period handed over without them counts its whole days.
    const Currency direito =
        per.FDiasDireitoFerPeriodoAteFim.IsZero() ? per.FDiasDireitoFerPeriodo : per.FDiasDireitoFerPeriodoAteFim;
    SetSALDOINIFE(per.FSaldoInicial > Currency() && per.FSaldoInicial < direito ? direito : per.FSaldoInicial);
    SetSALDOFIMFE(direito > per.FDiasFerias_Dado + per.FDiasAbono_Dado ? per.FSaldoFinal : Currency());
    SetQTDGOZOFE(int(per.FDiasFerias_Dado.Raw() / 10000));
    SetQTDABONOFE(int(per.FDiasAbono_Dado.Raw() / 10000));
    if (!calc.GetDataPagamento().IsNull())
        SetDATAPAGFE(calc.GetDataPagamento());
    SetSALBASEFE(calc.GetSalBaseDiaFolha_HoristaEsp(true));
    SetSALBASEHEFE(calc.BaseHEIntegral);
    SetCOLETIVASFE_Bool(per.FColetivas || per.FColetivasIndividual);
    SetBASEFGTSFE(cur(&TIntCalc::GetBaseFGTSFe));
    SetVALORFGTSFE(cur(&TIntCalc::GetValFGTSFe));
    SetVALORFGTSCSFE(Currency());
    SetBFGTS13(cur(&TIntCalc::GetBaseFGTS13));
    SetFGTS13(cur(&TIntCalc::GetValFGTS13));
    SetMAIORREMFE(cur(&TIntCalc::GetValMaiorRem));
    SetBASEINSSFE(cur(&TIntCalc::GetBaseINSSFe));
    SetALIQINSSFE(cur(&TIntCalc::GetAliqINSSFe));
    SetVALORINSSFE(cur(&TIntCalc::GetValINSSFe));
    SetBASEIRFE(cur(&TIntCalc::GetBaseIRFe));
    SetALIQIRFE(cur(&TIntCalc::GetAliqIRFe));
    SetVALORIRFE(cur(&TIntCalc::GetValIRFe));
    SetBSALFAMFE(cur(&TIntCalc::GetBaseSF));
    SetSALFAMFE(cur(&TIntCalc::GetValSF));
    SetDEPFE(cur(&TIntCalc::GetDepIrCalc));
    SetFALTASFE(per.FFaltasPeriodo);
    // The union holidays of the vacation are those of its months.
    Currency feriados, licenca;
    for (int m = 0; m < per.RefCount(); ++m) {
        feriados += per.GetRefFerias(m).FDiasFeriados;
        licenca += per.GetRefFerias(m).FDiasLicencaRem;
    }
    per.FDiasFeriadosSind = feriados;
    SetFERIADOSFE(per.FDiasFeriadosSind);
    SetCOMPETENCIAFE(calc.GetReferenciaStr());
    SetBASEIROUTFE(cur(&TIntCalc::GetBaseIROutros));
    SetVALORIROUTFE(cur(&TIntCalc::GetValorIROutros));
    SetESTPROVFE(cur(&TIntCalc::GetEstouroProvento));
    SetBASEPISFE(cur(&TIntCalc::GetBasePIS));
    SetLiquido(ic ? ic->Totaliza(TSomaCalc::scLiquido, {"4"}) : Currency());
    SetLiquidoA13(ic ? ic->Totaliza(TSomaCalc::scLiquido, {}) : Currency());
    SetCALCA13FE_Bool(calc.CalculaAd13);
    SetTIPOA13FE(int(calc.FTipoProporcAd13));
    SetPERCA13FE(calc.FPercAd13Sal);
    SetVALSALMINVIGENTE(ic ? ic->SalMin(calc.FReferencia) : Currency());
    if (FContabiliza) {
        SetCREDITOFE(FContabiliza->FValor_Credito_Lote);
        SetDEBITOFE(FContabiliza->FValor_Debito_Lote);
    }
    if (ic) {
        SetBASEIRBRUTARED(ic->FRDadosIRDetalhado.BaseIRBruta);
        SetBASEIR13BRUTARED(ic->FRDadosIRDetalhado.BaseIR13Bruta);
        SetVALORIRBRUTARED(ic->FRDadosIRDetalhado.ValorIRBruto);
        SetVALORIR13BRUTARED(ic->FRDadosIRDetalhado.ValorIR13Bruto);
        SetVALORRED(ic->FRDadosIRDetalhado.ValorRedutor);
        SetVALOR13RED(ic->FRDadosIRDetalhado.Valor13Redutor);
    }
    SetDIASLICFE(licenca);
    const bool rat = !calc.GetPercRAT().IsZero();
    SetBRATAPOFE(rat && ic ? ic->GetBaseINSS() + ic->GetBaseINSSFe() : Currency());
    SetDEPIROUTFE(ic && !ic->GetBaseIROutros().IsZero() ? ic->GetDepIrFer() : Currency());
    const Variant ordem = calc.GetOrdemCCData();
    FieldByName("BDORDEM").SetValue(ordem);
    const TDateTime aviso = calc.GetDataAviso();
    if (!aviso.IsNull())
        SetDATAAVISO(aviso);
    Post();
}

void TFeriasGravacaoMGR::GravaMeses(TCalculo_Ferias &calc) {
    TPerAqui &per = *calc.FPerAquis;
    TIntCalc *ic = calc.GetIntCalc();
    const bool rat = !calc.GetPercRAT().IsZero();
    TFeriasRefMGR &r = *FDAOFeriasRefGravacao;
    TDAOFactory &vr = *FDAOVerbasFeriasRefGravacao;
    const auto set = [](TDAOFactory &d, const char *campo, Variant v) { d.FieldByName(campo).SetValue(std::move(v)); };
    for (int m = 0; m < per.RefCount(); ++m) {
        const TRefFerias &mes = per.GetRefFerias(m);
        r.Append();
        r.SetCODEMP(calc.GetCODEMP());
        r.SetCODCOL(calc.GetCODCOL());
        r.SetCODFE(per.FCodFerias);
        r.SetINIPERAQUISFE(per.FPerAquiIni);
        r.SetREFFE(mes.FRefFerias);
        r.SetDIASFERFE(mes.FDiasFerias);
        r.SetDIASABOFE(mes.FDiasAbono);
        r.SetDIASSINDFE(mes.FDiasFeriados);
        r.SetDIASLICFE(mes.FDiasLicencaRem);
        r.SetBASEINSSRFE(mes.FBaseINSS);
        r.SetALIQINSSRFE(mes.FAliqINSS);
        r.SetVALORINSSRFE(mes.FValorINSS);
        r.SetBASEIRRFE(mes.FBaseIR);
        r.SetALIQIRRFE(mes.FAliqIR);
        r.SetVALORIRRFE(mes.FValorIR);
        r.SetDIASFERDOBRFE(mes.FDiasFeriasDob);
        r.SetDIASABODOBRFE(mes.FDiasAbonoDob);
        r.SetBASEIROUTRFE(mes.FBaseIROut);
        r.SetVALORIROUTRFE(mes.FValorIROut);
        r.SetDEPIRRFE(mes.FDepIR);
        r.SetBASEFGTSRFE(mes.FBaseFGTS);
        r.SetVALORFGTSRFE(mes.FValorFGTS);
        if (m == 0 && ic) {
            r.SetBFGTS13RFE(ic->GetBaseFGTS13());
            r.SetFGTS13RFE(ic->GetValFGTS13());
        }
        r.SetBRATAPORFE(rat ? mes.FBaseINSS : Currency());
        r.Post();
        if (!mes.FData)
            continue;
        for (const auto &item : *mes.FData) {
            const TVerbaCalc &v = *item;
            if (v.wValor.IsZero())
                continue;
            vr.Append();
            set(vr, "BDCODEMP", Variant(calc.GetCODEMP()));
            set(vr, "BDCODCOL", Variant(calc.GetCODCOL()));
            set(vr, "BDINIPERAQUISFE", Variant(per.FPerAquiIni));
            set(vr, "BDCODFE", Variant(per.FCodFerias));
            set(vr, "BDREFFE", Variant(mes.FRefFerias));
            set(vr, "BDCODVER", Variant(v.wVerba));
            const int fn = VerbaFolhaNormal(calc, v);
            if (fn != 0)
                set(vr, "BDCODVERFN", Variant(fn));
            set(vr, "BDREFVRFE", gravacaoferias::Real(v.wRef));
            set(vr, "BDREFAUXVRFE", gravacaoferias::Real(v.wRefAux));
            set(vr, "BDVALVRFE", gravacaoferias::Real(v.wValor));
            set(vr, "BDIGNREFVRFE", gravacaoferias::Flag(v.wIgFormRef));
            set(vr, "BDIGNREFAVRFE", gravacaoferias::Flag(v.wIgFormRefAux));
            set(vr, "BDIGNVALVRFE", gravacaoferias::Flag(v.wIgFormVal));
            set(vr, "BDCALCA13FE", gravacaoferias::Flag(calc.CalculaAd13));
            set(vr, "BDALTINT", gravacaoferias::Flag(v.FAlteracaoInterna));
            // The calculation memory's text of the line, shown with the month's payroll.
            if (const std::string detalhe = calc.TextoDetalheMes(mes.FRefFerias, v.wVerba); !detalhe.empty())
                set(vr, "BDDETALHERFE", Variant(detalhe));
            vr.Post();
        }
    }
}

void TFeriasGravacaoMGR::GravaBasesCalculo(TCalculo_Ferias &calc) {
    TPerAqui &per = *calc.FPerAquis;
    TIntCalc *ic = calc.GetIntCalc();
    TFeriasBaseCalcMGR &b = *FDAOFeriasBaseCalc;
    const auto linha = [&](int prCodVer, const std::string &prDesc, Currency prValor) {
        b.Append();
        b.SetCODEMP(calc.GetCODEMP());
        b.SetCODCOL(calc.GetCODCOL());
        b.SetINIPERAQUISFE(per.FPerAquiIni);
        b.SetCODFE(per.FCodFerias);
        b.SetCODFEBC(0);
        b.SetCODVER(prCodVer);
        b.SetVALOR(prValor);
        b.SetDESCFEBC(prDesc);
        b.Post();
    };
    FValSalBase = ic ? ic->SalMensal() : Currency();
    if (!FValSalBase.IsZero())
        linha(0, "30005_Férias Salário Base_" + FValSalBase.ToString(2), FValSalBase);
    if (calc.FMedias && calc.FMedias->VerbasBaseHE())
        for (const auto &v : *calc.FMedias->VerbasBaseHE()) {
            if (v->wValor.IsZero())
                continue;
            FCodVerba = v->wVerba;
            FDescVerba = v->GetDescVer();
            FValVerba = v->wValor;
            linha(FCodVerba, std::to_string(FCodVerba) + "_" + FDescVerba + "_" + FValVerba.ToString(2), FValVerba);
        }
}

std::unique_ptr<TListaScript> TFeriasGravacaoMGR::CommitFeriasScript() {
    auto lista = ScriptGravacao({FDaoFeriasColetivas.get(), FDAOVerbasGravacao.get(), FDAOFeriasRefGravacao.get(),
                                 FDAOVerbasFeriasRefGravacao.get()});
    lista->AddAll(*FDAOA13Sal->CommitAd13SalarioScript());
    lista->AddAll(*FDAODepPensao->GetInsertListaScript({}));
    lista->AddAll(*FDAOFeriasBaseCalc->GetInsertListaScript({}));
    return lista;
}

void TFeriasGravacaoMGR::CommitFerias() { ExecutaGravacao(CommitFeriasScript(), "cálculo de férias"); }

void TFeriasGravacaoMGR::RollbackFerias() {
    PrepareGravacao();
    FDAOA13Sal->RollbackAd13Salario();
}

} // namespace folha
