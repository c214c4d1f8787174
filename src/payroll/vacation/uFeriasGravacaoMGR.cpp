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
    FDAOFeriasBaseCalc = std::make_unique<TDAOFactory>(nullptr, consts::dmRHEmpresaCadastro,
                                                       "tbFeriasBaseCalc", "QRH_EMP_TFERIASBASECALC");
    CriaIncorporadora();
    return true;
}

void TFeriasGravacaoMGR::PrepareGravacao() {
    CommandText("select * from QRH_EMP_TFERIAS where  BDCODEMP is null");
    FDaoFeriasColetivas->CommandText("select first 0 * from QRH_EMP_TFERIAS_COLETIVAS");
    FDAOVerbasGravacao->PrepareGravacao();
    FDAOFeriasRefGravacao->PrepareGravacao();
    FDAOVerbasFeriasRefGravacao->PrepareGravacao();
    FDAOA13Sal->PrepareGravacao();
    FDAODepPensao->PreparaGravacao();
    FDAOFeriasBaseCalc->CommandText("select first 0 * from QRH_EMP_TFERIASBASECALC");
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
    const TLinhaCalculo13Online &rc = FLinhaCalculo;
    const TPerAqui *per = FCalculoFerias && FCalculoFerias->FPerAquis ? FCalculoFerias->FPerAquis.get() : nullptr;
    const Variant ini = per ? Variant(per->FPerAquiIni) : Variant();
    const Variant cod(per ? per->FCodFerias : 0);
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

std::vector<std::string> TFeriasGravacaoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                           int prCodEmp, int,
                                                                           TInconsistencias_JOV *) {
    std::string W = "select * from qrh_emp_tferias calc where calc.bdcodemp = " + std::to_string(prCodEmp) +
                    " and calc.bddatapagfe >= " + QuotedStr(FormatDateTime("mm/dd/yyyy", prDataIni));
    if (!prDataFim.IsNull())
        W += " and calc.bddatapagfe <= " + QuotedStr(FormatDateTime("mm/dd/yyyy", prDataFim));
    const std::string liga = " and tol.bdcodemp = calc.bdcodemp and tol.bdcodcol = calc.bdcodcol and "
                             "tol.bdiniperaquisfe = calc.bdiniperaquisfe and tol.bdcodfe = calc.bdcodfe) ";
    return {"delete from TOL_QRHF_EMP_TCALC_FER tol where exists(" + W + liga + ";",
            "delete from TOL_QRHF_EMP_TVERBA_FER tol where exists(" + W + liga + ";"};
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
        const int refGozo = AnoMes(per.FDataIniGozo);
        calc.FReferencia = AnoMes(calc.GetDataPagamento());
        TResultado13Salario r;
        r.SalBase = calc.GetSalBaseDiaFolha_HoristaEsp(true);
        if (ic) {
            r.Liquido = ic->GetLiquidoAd13Salario();
            r.LiquidoAd13 = r.Liquido;
            r.BaseFGTS13 = ic->GetBaseFGTS13();
            r.ValFGTS13 = ic->GetValFGTS13();
        }
        FDAOA13Sal->PostAd13Salario(&calc, r, true, 0, refGozo);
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
    SetREFINIFE(calc.PrimeiraCompetencia);
    const Currency direito = per.FDiasDireitoFerPeriodo;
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
    SetFALTASFE(0);
    Currency feriados, licenca;
    for (int m = 0; m < per.RefCount(); ++m) {
        feriados += per.GetRefFerias(m).FDiasFeriados;
        licenca += per.GetRefFerias(m).FDiasLicencaRem;
    }
    SetFERIADOSFE(feriados);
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
    TDAOFactory &r = *FDAOFeriasRefGravacao;
    TDAOFactory &vr = *FDAOVerbasFeriasRefGravacao;
    const auto set = [](TDAOFactory &d, const char *campo, Variant v) { d.FieldByName(campo).SetValue(std::move(v)); };
    for (int m = 0; m < per.RefCount(); ++m) {
        const TRefFerias &mes = per.GetRefFerias(m);
        r.Append();
        set(r, "BDCODEMP", Variant(calc.GetCODEMP()));
        set(r, "BDCODCOL", Variant(calc.GetCODCOL()));
        set(r, "BDCODFE", Variant(per.FCodFerias));
        set(r, "BDINIPERAQUISFE", Variant(per.FPerAquiIni));
        set(r, "BDREFFE", Variant(mes.FRefFerias));
        set(r, "BDDIASFERFE", Variant(mes.FDiasFerias));
        set(r, "BDDIASABOFE", Variant(mes.FDiasAbono));
        set(r, "BDDIASSINDFE", Variant(mes.FDiasFeriados));
        set(r, "BDDIASLICFE", Variant(mes.FDiasLicencaRem));
        set(r, "BDBASEINSSRFE", Variant(mes.FBaseINSS));
        set(r, "BDALIQINSSRFE", Variant(mes.FAliqINSS));
        set(r, "BDVALORINSSRFE", Variant(mes.FValorINSS));
        set(r, "BDBASEIRRFE", Variant(mes.FBaseIR));
        set(r, "BDALIQIRRFE", Variant(mes.FAliqIR));
        set(r, "BDVALORIRRFE", Variant(mes.FValorIR));
        set(r, "BDDIASFERDOBRFE", Variant(mes.FDiasFeriasDob));
        set(r, "BDDIASABODOBRFE", Variant(mes.FDiasAbonoDob));
        set(r, "BDBASEIROUTRFE", Variant(mes.FBaseIROut));
        set(r, "BDVALORIROUTRFE", Variant(mes.FValorIROut));
        set(r, "BDDEPIRRFE", Variant(mes.FDepIR));
        set(r, "BDBASEFGTSRFE", Variant(mes.FBaseFGTS));
        set(r, "BDVALORFGTSRFE", Variant(mes.FValorFGTS));
        if (m == 0 && ic) {
            set(r, "BDBFGTS13RFE", Variant(ic->GetBaseFGTS13()));
            set(r, "BDFGTS13RFE", Variant(ic->GetValFGTS13()));
        }
        set(r, "BDBRATAPORFE", Variant(rat ? mes.FBaseINSS : Currency()));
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
    TDAOFactory &b = *FDAOFeriasBaseCalc;
    const auto linha = [&](int prCodVer, const std::string &prDesc, Currency prValor) {
        b.Append();
        b.FieldByName("BDCODEMP").SetValue(Variant(calc.GetCODEMP()));
        b.FieldByName("BDCODCOL").SetValue(Variant(calc.GetCODCOL()));
        b.FieldByName("BDINIPERAQUISFE").SetValue(Variant(per.FPerAquiIni));
        b.FieldByName("BDCODFE").SetValue(Variant(per.FCodFerias));
        b.FieldByName("BDCODFEBC").SetValue(Variant(0));
        b.FieldByName("BDCODVER").SetValue(Variant(prCodVer));
        b.FieldByName("BDVALOR").SetValue(Variant(prValor));
        b.FieldByName("BDDESCFEBC").SetValue(Variant(prDesc));
        b.Post();
    };
    const Currency sal = ic ? ic->SalMensal() : Currency();
    if (!sal.IsZero())
        linha(0, "30005_Férias Salário Base_" + sal.ToString(2), sal);
    if (calc.FMedias && calc.FMedias->VerbasBaseHE())
        for (const auto &v : *calc.FMedias->VerbasBaseHE())
            if (!v->wValor.IsZero())
                linha(v->wVerba, std::to_string(v->wVerba) + "_" + v->GetDescVer() + "_" + v->wValor.ToString(2),
                      v->wValor);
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
