// Income tax withheld at source (IRRF) of the employee under calculation: the month, the 13th salary
// and vacation, each taxed on what the employee is paid in the month of payment. The items of the
// calculation form the bases; the earlier calculations of the same competence, the other employments
// and the alimony adjust them; the legal tables (TIrFaixasMGR::ValorIr) do the bracket arithmetic.
// The results are published in the formula cache under fixed names that the IR items' formulas, the
// getters and the record managers read.
#include "functions/uFuncoesIRContexto.h"

#include "engine/uVocabulario.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRHTypes.h"
#include "platform/ombrel/uUtil_RH.h"

#include <array>

namespace folha {

namespace ir {

Currency ColunaMoeda(TCalculo *prCalculo, const char *prColuna) {
    if (!prCalculo || prCalculo->Eof() || prCalculo->FindField(prColuna) < 0)
        return Currency();
    return prCalculo->FN(prColuna).AsCurrency();
}

bool ColunaBool(TCalculo *prCalculo, const char *prColuna) {
    if (!prCalculo || prCalculo->Eof() || prCalculo->FindField(prColuna) < 0)
        return false;
    return tabela::TextoParaBool(prCalculo->FN(prColuna).AsString());
}

bool UsaDescontoSimplificado(TCalculo *prCalculo) {
    // The law gives every employee the better of the two; only a contract marked "FALSE" is set apart.
    if (!prCalculo || prCalculo->Eof() || prCalculo->FindField("BDUTILIZADESCSIMPLIFICADO") < 0)
        return true;
    const std::string opcao = Trim(prCalculo->FN("BDUTILIZADESCSIMPLIFICADO").AsString());
    return opcao.empty() || tabela::TextoParaBool(opcao);
}

TEmpCalc *Empresa(TCalculo *prCalculo) {
    TEmpCalc *emp = prCalculo && !prCalculo->Eof() ? prCalculo->GetDAOEmp() : nullptr;
    if (!emp || emp->Eof() || emp->FN("BDCODEMP").AsInteger() != prCalculo->GetCODEMP())
        return nullptr;
    return emp;
}

Currency ValorNome(TIntCalc &prInt, const char *prNome) {
    const TEntradaVocabulario *e = TVocabulario::Instancia().Procura(prNome);
    if (!e)
        return Currency();
    TArgs args;
    return prInt.ResolveNome(*e, args).AsCurrency();
}

bool EstrangeiroNaoResidente(TCalculo *prCalculo) {
    if (!prCalculo || prCalculo->Eof() || prCalculo->GetContrCol() > 2)
        return false;
    // A self-employed worker's row carries his class's group beside the class's code.
    const int grupo =
        prCalculo->FindField("BDGRUPOCLA") >= 0 ? prCalculo->FN("BDGRUPOCLA").AsInteger() : prCalculo->GetClasse();
    return EhEstrangeiroNaoResidente(grupo);
}

bool Cache(TIntCalc &prInt, int prRef, const std::string &prNome, Currency &prValor) {
    int i = 0;
    if (!prInt.FListaForm.FormulaCalculada(prRef, prNome, i))
        return false;
    const TFormulaCalc &f = prInt.FListaForm.GetFormulaCalc(i);
    const Variant v = f.Value();
    prValor = v.IsNull() ? f.ValorCurrency : v.AsCurrency();
    return true;
}

} // namespace ir

namespace {

using namespace ir;
using T = TTipoCalculoRH;

//! The published names, by slot of the result array (empty: not published).
const std::array<const char *, 20> NomesIR = {
    "baseir",    "valorirn", "aliqirn",    "baseir13",    "valorir13",     "aliqir13",        "baseirfe",
    "valorirfe", "aliqirfe", "depircalc",  "basebrutair", "basebrutair13", "basebrutairfe",   "parceladeduzirir",
    "",          "",         "depircalcN", "depircalc13", "depircalcFe",   "baseirintegralta"};

//! The entry that marks that the employee's IR state was reset (emptied with the cache per employee).
const char *const MarcaIR = "iniciouvariaveisir";

const Currency Zero;

Currency NaoNegativo(Currency v) { return v < Zero ? Zero : v; }

//! Level-n classification of an item in a list of classes.
bool Em(const std::string &prClasse, std::initializer_list<const char *> prClasses) {
    for (const char *c : prClasses)
        if (prClasse == c)
            return true;
    return false;
}

//! Type of the reduction table's calculation for the kind of the run.
int TipoCalculoReducao(T prTipo) {
    switch (prTipo) {
    case T::tcalcFolhaNormal:
    case T::tcalcRescisao:
        return 0;
    case T::tcalcFerias:
        return 3;
    case T::tcalcAdianta13:
    case T::tcalc13Salario:
    case T::tcalcComplemento13:
        return 6;
    case T::tcalcAdiantaSalario:
        return 4;
    case T::tcalcFolhaComplementar:
        return 1;
    case T::tcalcPLR:
        return 8;
    default:
        return 11;
    }
}

//! The rate of a pass (rates in percent): a fixed foreign rate, the kept rate while an alimony is
//! being grossed up and the kept rate asks for a lookup, else the rate found by an earlier run.
Currency TaxaDoPasse(Currency prEstrangeiro, Currency prMantida, Currency prEncontrada, bool prPensao) {
    const Currency menosUm = Currency::FromUnits(-1);
    const Currency x1 = prEstrangeiro > Zero ? prEstrangeiro : prMantida;
    const Currency x2 = prEstrangeiro > Zero ? prEstrangeiro : prEncontrada;
    return prPensao && prMantida == menosUm ? x1 : x2;
}

} // namespace

// --- per-employee state ----------------------------------------------------------------------------------------

void TIntCalc::IniciaVariaveisIR() {
    FAliqIRPN = FAliqIRP13 = FAliqIRPFe = Currency();
    FAliqIRN = FAliqIR13 = FAliqIRFe = Currency::FromUnits(-1);
    FDeducoesLegais = FDeducoesLegaisDecimo = Currency();
    FBIR13Pago = FVIR13Pago = FDepIR13Pago = Currency();
    FValPensaoSemCorrecaoN = FValPensaoSemCorrecao13 = FValPensaoSemCorrecaoFe = Currency();
    ValorDedPensaoFN = ValorDedPensao13 = ValorDedPensaoFe = Currency();
    FCalcPensaoJudicial = FCalcPensaoAlimenticia = FCalcPensoesNovo = FCalculoValorIRPensao13 = false;
    FEstrangeiroNaoResidente = false;
    FRDadosIRDetalhado.Clear();
    FValoreIRCalculadosFN = FValoreIRCalculados13 = FValoreIRCalculadosFER = TResultIr{};
    FOrdemCC = -1;
    FCalculaIRComplementar = FUsaDescSimpl = true;
    // Each employee decides his own deduction type: the first pass of the employee fixes it.
    FTipoDeducaoUtilizada = FTipoDeducaoUtilizadaDecimo = -1;
    FListaForm.Add(0, MarcaIR, Variant(true));
}

void TIntCalc::GaranteVariaveisIR() {
    int i = 0;
    if (!FListaForm.FormulaCalculada(0, MarcaIR, i))
        IniciaVariaveisIR();
}

// --- the computation --------------------------------------------------------------------------------------------

void TIntCalc::IR(TArrayCurrency &r) {
    r.assign(25, Currency());
    TCalculo *c = FColCon;
    if (!c || c->Eof() || !FVerbasCalc)
        return;
    const int emp = c->GetCODEMP(), col = c->GetCODCOL();

    // 1. Start.
    FUsaDescontoSimplificado = FUsaDescSimpl && UsaDescontoSimplificado(c);
    FBaseIrComDS = FINSSBaesAnteriores = FINSSBasesAnteriores13 = Currency();
    FPensaoBasesAnteriores = FPensaoBasesAnteriores13 = Currency();
    std::array<Currency, 3> wArrayVALINSS{};
    TArrayCurrency wIRMesAnt(ir::TamanhoIRMesAnterior);
    bool wTemINSSN = false, wTemINSSFE = false, wTemINSS13 = false, wTemDescIR13Resc = false;
    const bool wEstrangeiroNaoResidente = EstrangeiroNaoResidente(c);
    FEstrangeiroNaoResidente = wEstrangeiroNaoResidente;
    // A self-employed service pays no 13th salary and no vacation: an item included or launched with either
    // incidence is pay for the service and joins its month base, as in its INSS.
    const bool autonomo = c->ClassName() == "TCalculo_Autonomo";
    auto incidenciaIR = [autonomo](const TVerbaCalc &v) {
        const TVerbaIncidencia i = v.GetIRVer();
        return autonomo && (i == TVerbaIncidencia::viFerias || i == TVerbaIncidencia::vi13_Salario)
                   ? TVerbaIncidencia::viFolha_Normal
                   : i;
    };

    // 2. Earnings first: those not yet calculated are calculated now, then summed by incidence.
    auto calculaSeFalta = [&](TVerbaCalc *v) {
        if (v->GetIRVer() != TVerbaIncidencia::viNao_Incide && !v->wValorCalculado &&
            !VerbaEstaSendoCalculada(v->wVerba))
            ValorDaVerba(v->wVerba);
    };
    for (int i = 0; i < FVerbasCalc->Count(); ++i)
        if (TVerbaCalc *v = FVerbasCalc->GetItem(i); v->GetTipoCodVer() == 0)
            calculaSeFalta(v);
    auto somaProvento = [&](const TVerbaCalc &v, bool comSemDescontos) {
        switch (incidenciaIR(v)) {
        case TVerbaIncidencia::viFolha_Normal:
            r[0] += v.GetSomaValor(), r[10] += v.GetSomaValor();
            if (comSemDescontos)
                r[22] += v.GetSomaValor();
            break;
        case TVerbaIncidencia::viFerias:
            r[6] += v.GetSomaValor(), r[12] += v.GetSomaValor();
            if (comSemDescontos)
                r[24] += v.GetSomaValor();
            break;
        case TVerbaIncidencia::vi13_Salario:
            r[3] += v.GetSomaValor(), r[11] += v.GetSomaValor();
            if (comSemDescontos)
                r[23] += v.GetSomaValor();
            break;
        case TVerbaIncidencia::viNao_Incide:
            break;
        }
    };
    for (const auto &v : *FVerbasCalc)
        if (v->GetTipoCodVer() == 0)
            somaProvento(*v, true);

    // 3. Alimony special items: the rates are looked up again.
    const bool comEspeciais = FCalculandoPensoes && FVerbasEspeciais;
    if (comEspeciais) {
        FAliqIRN = FAliqIR13 = FAliqIRFe = Currency::FromUnits(-1);
        for (const auto &v : *FVerbasEspeciais)
            if (v->GetTipoCodVer() == 0)
                somaProvento(*v, false);
    }

    // 4. A vacation calculation is taxed in the month of its payment.
    struct RestauraRef {
        TIntCalc &p;
        int wSalvaRef;
        ~RestauraRef() { p.FReferencia = wSalvaRef; }
    } restaura{*this, FReferencia};
    if (FTipoFolha == T::tcalcFerias)
        FReferencia = c->GetDataPagamento().Referencia();

    // 5. A road carrier's IR base is his share of the freight, the service's value (Lei 7.713/1988 art. 9,
    // RIR/2018 art. 39): his other items count whole, as in his INSS. A non-resident is taxed on the whole.
    if (autonomo && !wEstrangeiroNaoResidente && c->GetPercIR() > Zero) {
        r[19] = r[0];
        Currency frete;
        for (const auto &v : *FVerbasCalc)
            if (v->GetTipoCodVer() == 0 && v->GetIRVer() == TVerbaIncidencia::viFolha_Normal &&
                v->ClaVerNivel(4) == "0.001.0.0")
                frete += v->GetSomaValor();
        const Currency reducao = frete - Arredonda(frete * c->GetPercIR() / Currency::FromUnits(100), 2);
        r[0] -= reducao;
        r[10] -= reducao;
        r[22] -= reducao;
    }
    // A non-resident self-employed worker is withheld on each payment, final at source, at 25 % (Lei
    // 9.779/1999 art. 7) or at the rate his link gives him (a treaty's): nothing of the month joins it, and no
    // minimum spares it.
    const bool taxaPropria = autonomo && wEstrangeiroNaoResidente;

    // 6-10. INSS items present, deductions calculated and summed by incidence.
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        const std::string n4 = v->ClaVerNivel(4), n3 = v->ClaVerNivel(3), n2 = v->ClaVerNivel(2);
        if (n4 == "9.010.0.0")
            wTemINSSN = true;
        else if (Em(n4, {"9.010.0.1", "9.010.0.2"}))
            wTemINSSFE = true;
        else if (Em(n4, {"9.010.0.3", "9.010.0.4", "9.010.0.6", "9.010.0.7"}))
            wTemINSS13 = true;
        if (v->GetTipoCodVer() != 1)
            continue;
        // 7. A non-resident is taxed on the gross pay: the legal deductions (INSS, alimony, private
        // pension) do not lessen it; other deductions (an absence) still do.
        if (wEstrangeiroNaoResidente && ClassificacaoIncidenciaIR(n4))
            continue;
        if (FVerbaAtualPensao != 0 && v->wVerba != FVerbaAtualPensao &&
            Em(n4, {"0.030.0.1", "0.030.0.0", "3.001.8.1", "3.001.8.0", "5.001.8.1", "5.001.8.0"}))
            continue;
        calculaSeFalta(v); // 8
        const Currency s = v->GetSomaValor();
        const bool foraBruta = Em(n3, {"9.010.0", "3.001.8", "5.001.8", "6.001.8"}) || n2 == "0.030";
        switch (incidenciaIR(*v)) { // 9
        case TVerbaIncidencia::viFolha_Normal:
            if (!((FCalcPensaoJudicial || FCalcPensaoAlimenticia) && Em(n4, {"0.030.0.0", "0.030.0.1"})))
                r[0] += s;
            if (!foraBruta)
                r[10] += s;
            if (n3 == "9.010.0")
                wArrayVALINSS[0] += v->wValor;
            if (!v->IsVerbaPensao() && !v->ClaVer("0.030.1.2") && !v->ClaVer("0.030.1.3") && !v->ClaVer("9"))
                r[22] += s;
            break;
        case TVerbaIncidencia::viFerias:
            r[6] += s;
            if (n3 == "9.010.0")
                wArrayVALINSS[2] += v->wValor;
            if (!v->IsVerbaPensao() && !v->ClaVer("9"))
                r[24] += s;
            break;
        case TVerbaIncidencia::vi13_Salario:
            if (!FCalculoValorIRPensao13 || v->wNaturezaRubrica != 9213)
                r[3] += s;
            if (!foraBruta)
                r[11] += s;
            if (n3 == "9.010.0")
                wArrayVALINSS[1] += v->wValor;
            if (v->ClaVer("7.061.0.2") || v->ClaVer("7.061.2.0"))
                wTemDescIR13Resc = true;
            if (!v->IsVerbaPensao() && !v->ClaVer("5.001.8.2") && !v->ClaVer("9"))
                r[23] += s;
            break;
        case TVerbaIncidencia::viNao_Incide:
            break;
        }
    }
    // 10. Special deductions while alimony is computed.
    if (comEspeciais && !wEstrangeiroNaoResidente)
        for (const auto &v : *FVerbasEspeciais) {
            if (v->GetTipoCodVer() != 1)
                continue;
            const std::string n4 = v->ClaVerNivel(4);
            if (FVerbaAtualPensao != 0 && v->wVerba != FVerbaAtualPensao &&
                Em(n4, {"0.030.0.1", "0.030.0.0", "3.001.8.1", "3.001.8.0", "5.001.8.1", "5.001.8.0"}))
                continue;
            const Currency s = v->GetSomaValor();
            if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal) {
                // Maintenance alimony alone leaves its own items out; the judicial one keeps them all.
                if (FCalcPensaoJudicial || !FCalcPensaoAlimenticia || n4 != "0.030.0.0")
                    r[0] += s;
            } else if (v->GetIRVer() == TVerbaIncidencia::viFerias) {
                r[6] += s;
            } else if (v->GetIRVer() == TVerbaIncidencia::vi13_Salario) {
                r[3] += s;
            }
        }

    // The INSS of each kind: the INSS items of the list, else the INSS computation's published amount.
    const Currency inssN = wTemINSSN ? wArrayVALINSS[0] : ValorNome(*this, "valorinssn");
    const Currency inss13 = wTemINSS13 ? wArrayVALINSS[1] : ValorNome(*this, "valorinss13");
    const Currency inssFe =
        wTemINSSFE ? wArrayVALINSS[2] : ValorNome(*this, "valorinssfe") + ValorNome(*this, "valinssferfol");

    // 11. INSS not in the list.
    if (FTipoFolha != T::tcalcAdiantaSalario && !wEstrangeiroNaoResidente) {
        if (!wTemINSSN && r[0] > Zero)
            r[0] -= inssN;
        if (!wTemINSS13 && r[3] > Zero)
            r[3] -= inss13;
        if (!wTemINSSFE && r[6] > Zero)
            r[6] -= inssFe;
    }
    if (!c->GetIsFolhaComplementar())
        r[22] -= GetValorIrAdiantamentoFolha();

    // 12. Payment competence of the tables.
    const int refPagamento = c->GetDataPagamento().Referencia();
    TIrFaixasMGR *tabelas = c->FDAOIr.get();
    if (tabelas)
        tabelas->FCompCalcSeg = refPagamento;

    // 13. Dependants.
    const int nroDep = GetDepIR();

    // 14. New alimony method.
    if (FCalcPensoesNovo) {
        r[0] -= ValorDedPensaoFN;
        r[3] -= ValorDedPensao13;
        r[6] -= ValorDedPensaoFe;
    }
    // The alimony the month's salary advance paid to the beneficiaries is alimony paid in the month
    // (Lei 9.250/1995 art. 4 II): the month's payroll, which taxes the whole month's pay the advance was
    // a part of, deducts it with its own. A complementary payroll finds it in the payroll it complements.
    Currency pensaoAdiantamento;
    if (FTipoFolha == T::tcalcFolhaNormal && !c->GetIsFolhaComplementar() && !wEstrangeiroNaoResidente) {
        pensaoAdiantamento = GetValorPensaoAdSalFolha("pensaojudadsalariofol");
        pensaoAdiantamento += GetValorPensaoAdSalFolha("pensaoalimadsalariofol");
        r[0] -= pensaoAdiantamento;
    }

    // 15. Same competence.
    if (!FNaoCalculaIRMesmaCompetencia)
        IRMesmaCompentencia(wIRMesAnt);

    // 18. 13th salary already paid when the employee leaves this month.
    FVIR13Pago = FBIR13Pago = Currency();
    const bool saindo = ResMes() || c->GetProjecaoAvisoNoMes();
    if (saindo && (FTipoFolha == T::tcalcFolhaNormal || FTipoFolha == T::tcalcFolhaComplementar) && c->FDAO13Salario) {
        TDAOFactory *d13 = c->FDAO13Salario;
        for (d13->First(); !d13->Eof(); d13->Next())
            if (d13->FN("BDCODEMP").AsInteger() == emp && d13->FN("BDCODCOL").AsInteger() == col &&
                d13->FN("BDANO13").AsInteger() == FAnoCalc) {
                FBIR13Pago = d13->FN("BDBASEIR13").AsCurrency();
                FVIR13Pago += d13->FN("BDVALORIR13").AsCurrency();
                FDepIR13Pago += d13->FN("BDDEP13").AsCurrency();
            }
        FBIR13Pago = CalcProporcTomador(FBIR13Pago);
        FVIR13Pago = CalcProporcTomador(FVIR13Pago);
        FDepIR13Pago = CalcProporcTomador(FDepIR13Pago);
    }

    // 19. Private pension.
    const Currency prevPriv =
        wEstrangeiroNaoResidente || c->ClassName() == "TCalculo_FolhaAvulsa" ? Zero : GetValorPrevidenciaPrivada();
    r[0] -= prevPriv;

    // 20. Tables of the month after the reference (the company pays the payroll next month).
    TEmpCalc *empresa = Empresa(c);
    const int tipo = int(c->GetTipoCalculo());
    bool wTabIRMesSeg;
    // A director (a contributor) is paid by the directors' own setting, as his payment date is: within the
    // month, his pro-labore takes the month's tables.
    if (c->GetClasse() == 2 || c->GetContribuinte())
        wTabIRMesSeg = !(empresa && empresa->GetPagEmpContr() == 1) && tipo == 1;
    else if (ResMes() && refPagamento == FReferencia && tipo == 1)
        wTabIRMesSeg = false;
    else if (ResMes() && FReferencia < refPagamento && tipo == 1)
        wTabIRMesSeg = true;
    else if (refPagamento == FReferencia && tipo == 6)
        wTabIRMesSeg = false;
    else
        wTabIRMesSeg = !(empresa && empresa->GetPagEmp() == 1) && tipo == 1;
    // A self-employed service is taxed by the tables of its payment month.
    if (autonomo)
        wTabIRMesSeg = refPagamento != FReferencia;
    // The 13th salary is taxed when paid: a complement paid in the next month (the next year's January)
    // takes that month's tables, with the reductions in force then.
    const bool wTabIRMesSeg13 = wTabIRMesSeg || ((tipo == 4 || tipo == 5) && refPagamento > FReferencia);

    // 21. Negative bases. A month of suspension keeps its negative base: it lessens what the other
    // employments' income is taxed on.
    const bool suspensao = TeveSuspensaoMes() && (wTemINSSN || !FCalcAgrupado);
    auto corteBaseMes = [&](Currency prBase) { return prBase < Zero && !suspensao ? Zero : prBase; };
    if (r[0] + wIRMesAnt[0] < Zero)
        r[0] = corteBaseMes(r[0]);
    if (r[3] + wIRMesAnt[3] < Zero)
        r[3] = Zero;
    if (r[6] < Zero)
        r[6] = Zero;

    // 23. Alimony grossed up without correction.
    if (!FCalculandoPensoes) {
        r[0] = corteBaseMes(r[0] - FValPensaoSemCorrecaoN);
        r[3] = NaoNegativo(r[3] - FValPensaoSemCorrecao13);
        r[6] = NaoNegativo(r[6] - FValPensaoSemCorrecaoFe);
    }

    // 24. Month legal deductions.
    // While the special items are evaluated, their alimony is counted by them (or by the common rate's
    // deductions), not again here.
    const bool contaPensoes = FCalculandoPensoes || !FCalculandoEspeciais;
    Currency wSomaInssPensoes = (contaPensoes ? GetValPensoes(TVerbaIncidencia::viFolha_Normal) : Zero) + inssN;
    if (FCalcPensoesNovo)
        wSomaInssPensoes += ValorDedPensaoFN;
    wSomaInssPensoes += pensaoAdiantamento;

    // 26. Rates, reduction type, bases of the reduction.
    c->FDadosIR_Simpl_FN->FCalculoBase13 = false;
    // A non-resident employee's rate is his contract's; a self-employed non-resident's is above.
    const Currency wPercIrEstrangeiro = taxaPropria ? (c->GetPIRTerc() ? c->GetPercIrTerc() : Currency::FromUnits(25))
                                        : wEstrangeiroNaoResidente && !autonomo ? c->GetPercIRExterior()
                                                                                : Zero;
    int wTipoCalcRed = FCalculandoRRA ? 15 : TipoCalculoReducao(FTipoFolha);
    if (wEstrangeiroNaoResidente)
        wTipoCalcRed = -1;
    FBaseIRBrutoRedutor = r[22];
    FBaseIRBrutoRedutor13 = r[23];
    FBaseIRBrutoRedutorFe = r[24];

    const int codIr = empresa ? empresa->GetCodIr() : 1;
    const int tipoIR = c->GetTipoCalcIR(), tca = c->GetCodTCA();
    const bool pensao = FCalcPensaoJudicial || FCalcPensaoAlimenticia;
    // Exempt from the minimum withholding: a 13th salary, and with pr13FN the 13th pass of the payrolls.
    auto GetPagaIRMenor = [&](bool pr13FN) {
        const bool decimo = FTipoFolha == T::tcalc13Salario || FTipoFolha == T::tcalcComplemento13;
        return decimo || (pr13FN && (FTipoFolha == T::tcalcFolhaNormal || FTipoFolha == T::tcalcFolhaComplementar));
    };
    const bool decimo = GetPagaIRMenor(false), decimoFN = GetPagaIRMenor(true);
    // The INSS of the earlier calculations of the month lessens the base, not a non-resident's.
    auto fDescBaseIr = [&](int prInss, int) { return wEstrangeiroNaoResidente ? Zero : wIRMesAnt[size_t(prInss)]; };

    auto preenche = [&](TControlaDesSimplificadoIR &o, Currency bruta, Currency deducoes, Currency previdencia,
                        Currency anterior, Currency deducoesAnteriores) {
        o.FORDEMCALCATU = 0;
        o.FBaseIRBruta = bruta;
        o.FValorDeducoesLegais = deducoes;
        o.FValorPrevidencia = previdencia;
        o.FBaseIRBrutaAnterior = anterior;
        o.FValorDeducoesLegaisAnteriores = deducoesAnteriores;
        o.FValorPrevidenciaAnteriores = Zero;
        o.FParametroColaborador = FUsaDescontoSimplificado;
    };
    // A missing table is a gap of the configuration, never a silent zero tax.
    auto verificaTabela = [&](int tipoPasse, bool mesSeg, Currency base, int refTabela) {
        if (!tabelas || base <= Zero || tabelas->TemTabela(codIr, tipoPasse, tca, mesSeg))
            return;
        Raiz()->FTabelaIRAusente = true;
        if (TInconsistencias_JOV *lista = Inconsistencias())
            lista->Add_Erro(
                "Tabela de IRRF " + std::to_string(codIr) + " não encontrada para o mês " +
                    FormatDateTime("mm/yyyy", TDateTime::FromYYYYMMDD(refTabela * 100 + 1)) +
                    "; IRRF não calculado e cálculo do colaborador não gravado.",
                TCategoriaInconsistencia{"Empresa: " + std::to_string(emp), "Colaborador: " + std::to_string(col)});
    };
    auto passe = [&](TControlaDesSimplificadoIR *obj, int tipoPasse, Currency base, Currency aliq, Currency semDesc,
                     int tipoReducao, Currency baseMV, Currency valMV, bool mesSeg, bool minimoDispensado,
                     int mesesRRA) {
        if (!tabelas)
            return TResultIr{};
        verificaTabela(tipoPasse, mesSeg, base, mesSeg ? refPagamento : FReferencia);
        return tabelas->ValorIr(obj, codIr, tipoPasse, tca, nroDep, base, aliq, semDesc, tipoReducao, baseMV, valMV,
                                Zero, Zero, Zero, Zero, mesSeg, minimoDispensado, mesesRRA, FCalculandoRRA,
                                wEstrangeiroNaoResidente, autonomo);
    };

    // 27. Month pass. A self-employed worker's earlier services of the payment month come in net of their
    // deductions (their INSS): those are earlier deductions of his month, which the simplified discount
    // replaces as it replaces his own.
    Currency deducoesAnteriores = FDeducoesLegais;
    if (c->ClassName() == "TCalculo_Autonomo")
        deducoesAnteriores += ir::GetBaseIrrfNMultVinc_SemDesconto(c) - ir::GetBaseIrrfNMultVinc(c);
    preenche(*c->FDadosIR_Simpl_FN, r[0] + wArrayVALINSS[0], wSomaInssPensoes, GetValorPrevidenciaPrivada(),
             wIRMesAnt[0], deducoesAnteriores);
    c->FDadosIR_Simpl_FN->FBaseIRBrutaJaSomouDeducoesLegais = false;
    const Currency baseMes = r[0] + wIRMesAnt[0] - fDescBaseIr(2, 6);
    TResultIr wResIr =
        taxaPropria ? passe(c->FDadosIR_Simpl_FN.get(), tipoIR, baseMes, wPercIrEstrangeiro, r[22], wTipoCalcRed, Zero,
                            Zero, wTabIRMesSeg, true, FMesesRRA)
                    : passe(c->FDadosIR_Simpl_FN.get(), tipoIR, baseMes,
                            TaxaDoPasse(wPercIrEstrangeiro, FAliqIRPN, FAliqIRN, pensao),
                            ir::GetBaseIrrfNMultVinc_SemDesconto(c) + r[22] + wIRMesAnt[ir::RendimentoMesAnterior],
                            wTipoCalcRed, ir::GetBaseIrrfNMultVinc(c) + r[20],
                            ir::GetValorIrrfNMultVinc(c) + r[21] + wIRMesAnt[1], wTabIRMesSeg, decimo, FMesesRRA);

    // 29. Month results.
    wResIr.OutrasBases = wIRMesAnt[0];
    wResIr.OutrasBasesValIR = wIRMesAnt[1];
    wResIr.DeducoesAnteriores = wIRMesAnt[2];
    wResIr.INSSBaesAnteriores = FINSSBaesAnteriores;
    wResIr.PensaoBasesAnteriores = FPensaoBasesAnteriores;
    FValoreIRCalculadosFN = wResIr;
    FValorDescontoSimplificado = wResIr.ValDSimpl;
    FBaseIrComDS = wResIr.BaseIrBruta;
    if (FTipoDeducaoUtilizada == -1)
        FTipoDeducaoUtilizada = wResIr.TipoDed;
    if (FTipoDeducaoUtilizada == 0)
        FDiferencaDeducoes = Zero;
    wResIr.ValDepIR = NaoNegativo(wResIr.ValDepIR - ir::GetDepfNMultVinc(c));
    r[0] = wResIr.BaseIR;
    r[1] = NaoNegativo(Arredonda(wResIr.ValIR, 2));
    r[2] = wResIr.AliqIR;
    if (FAliqIRPN.IsZero())
        FAliqIRN = wResIr.AliqIR;
    r[13] = wResIr.ValDed;
    r[9] = r[16] = wResIr.ValDepIR;
    FRDadosIRDetalhado.BaseIRBruta = wResIr.BaseBrutaRedutor;
    FRDadosIRDetalhado.ValorIRBruto = wResIr.ValorIrAntesRedutor;
    FRDadosIRDetalhado.ValorRedutor = wResIr.DescontoRedutor;
    if (FTipoFolha == T::tcalcComplemento13 && wTemINSS13)
        wIRMesAnt[5] = Zero;
    if (!wEstrangeiroNaoResidente)
        r[3] -= GetValorPrevidenciaPrivada13() + FVINSS13Pago;

    // 30-31. 13th-salary pass.
    wSomaInssPensoes = GetValPensoes(TVerbaIncidencia::vi13_Salario) + inss13;
    if (FTipoFolha == T::tcalcComplemento13)
        wSomaInssPensoes -= FDeducoesLegaisDecimo;
    if (FCalcPensoesNovo)
        wSomaInssPensoes += ValorDedPensao13;
    c->FDadosIR_Simpl_13->FCalculoBase13 = true;
    preenche(*c->FDadosIR_Simpl_13, r[3] + wArrayVALINSS[1], wSomaInssPensoes, GetValorPrevidenciaPrivada13(),
             wIRMesAnt[3], FDeducoesLegaisDecimo);
    Currency base13 = r[3] + wIRMesAnt[3] - wIRMesAnt[5] - wIRMesAnt[7];
    if (wTemDescIR13Resc)
        base13 += FBIR13Pago + FDepIR13Pago + FVINSS13Pago;
    wResIr =
        passe(c->FDadosIR_Simpl_13.get(), 4, base13, TaxaDoPasse(wPercIrEstrangeiro, FAliqIRP13, FAliqIR13, pensao),
              r[23], wEstrangeiroNaoResidente ? -1 : 6, ir::GetBaseIrrf13MultVinc(c), ir::GetValorIrrf13MultVinc(c),
              wTabIRMesSeg13, decimoFN, 1);

    // 32. 13th-salary results.
    wResIr.OutrasBases = wIRMesAnt[3];
    wResIr.OutrasBasesValIR = wIRMesAnt[4];
    wResIr.DeducoesAnteriores = wIRMesAnt[5];
    wResIr.INSSBasesAnteriores13 = FINSSBasesAnteriores13;
    wResIr.PensaoBasesAnteriores13 = FPensaoBasesAnteriores13;
    FValoreIRCalculados13 = wResIr;
    FValorDescontoSimplificado = wResIr.ValDSimpl;
    if (FTipoDeducaoUtilizadaDecimo == -1)
        FTipoDeducaoUtilizadaDecimo = wResIr.TipoDed;
    if (FTipoDeducaoUtilizadaDecimo == 0)
        FDiferencaDeducoesDecimo = Zero;
    r[3] = NaoNegativo(wResIr.BaseIR);
    r[4] = NaoNegativo(Arredonda(wResIr.ValIR, 2) - wIRMesAnt[4] - FVIR13Pago);
    r[5] = wResIr.AliqIR;
    if (FAliqIRP13.IsZero())
        FAliqIR13 = wResIr.AliqIR;
    r[14] = wResIr.ValDed;
    r[17] = wResIr.ValDepIR;
    FRDadosIRDetalhado.BaseIR13Bruta = wResIr.BaseBrutaRedutor;
    FRDadosIRDetalhado.ValorIR13Bruto = wResIr.ValorIrAntesRedutor;
    FRDadosIRDetalhado.Valor13Redutor = wResIr.DescontoRedutor;

    // 33-34. Vacation pass.
    const Currency wOutBIR = GetBaseIROutros(), wOutDIR = GetDepIrFer(), wOutVIR = GetValorIROutros();
    wSomaInssPensoes = GetValPensoes(TVerbaIncidencia::viFerias) + inssFe;
    if (FCalcPensoesNovo)
        wSomaInssPensoes += ValorDedPensaoFe;
    preenche(*c->FDadosIR_Simpl_FE, r[6] + wArrayVALINSS[2], wSomaInssPensoes, Zero, wIRMesAnt[6], FDeducoesLegais);
    c->FDadosIR_Simpl_FE->FCalculoBase13 = false;
    wResIr = passe(
        c->FDadosIR_Simpl_FE.get(), 2, r[6] + wOutBIR + wOutDIR + wIRMesAnt[6] - wIRMesAnt[8] + FBIRFeriasColetivas,
        TaxaDoPasse(wPercIrEstrangeiro, FAliqIRPFe, FAliqIRFe, pensao), r[24] + wIRMesAnt[6] + FBIRFeriasColetivas,
        wEstrangeiroNaoResidente ? -1 : 3, Zero, wIRMesAnt[7], false, decimo, 1);

    // 35. Vacation results.
    wResIr.OutrasBases = wIRMesAnt[6];
    wResIr.OutrasBasesValIR = wIRMesAnt[7];
    wResIr.DeducoesAnteriores = wIRMesAnt[8];
    FValoreIRCalculadosFER = wResIr;
    FValorDescontoSimplificado = wResIr.ValDSimpl;
    if (FTipoDeducaoUtilizada == -1 || FTipoFolha == T::tcalcFerias)
        FTipoDeducaoUtilizada = wResIr.TipoDed;
    if (FTipoDeducaoUtilizada == 0)
        FDiferencaDeducoes = Zero;
    r[6] = wResIr.BaseIR - (wOutBIR + wOutDIR);
    r[7] = NaoNegativo(Arredonda(wResIr.ValIR - wOutVIR - FVIRFeriasColetivas, 2));
    r[15] = wResIr.ValDed;
    r[18] = wResIr.ValDepIR;
    r[8] = wResIr.AliqIR;
    if (FAliqIRPFe.IsZero())
        FAliqIRFe = wResIr.AliqIR;

    // 36. Closing.
    if (r[0].IsZero())
        r[16] = Zero;
    if (r[3].IsZero())
        r[17] = Zero;
    if (r[6].IsZero())
        r[18] = Zero;
    r[0] = corteBaseMes(r[0]);
    r[3] = NaoNegativo(r[3]);
    r[6] = NaoNegativo(r[6]);
    FRDadosIRDetalhado.BaseIRBruta += wResIr.BaseBrutaRedutor;
    FRDadosIRDetalhado.ValorIRBruto += wResIr.ValorIrAntesRedutor;
    FRDadosIRDetalhado.ValorRedutor += wResIr.DescontoRedutor;
}

void TIntCalc::pCalcIR() {
    GaranteVariaveisIR();
    TArrayCurrency r;
    IR(r);
    const bool mantem = FTipoFolha == T::tcalcFolhaComplementar && !FCalculaIRComplementar;
    for (size_t i = 0; i < NomesIR.size(); ++i) {
        const std::string nome = NomesIR[i];
        if (nome.empty())
            continue;
        int indice = 0;
        if (mantem && FListaForm.FormulaCalculada(FReferencia, nome, indice))
            continue;
        FListaForm.Substitui(FReferencia, nome, Variant(r[i]));
    }
    // A nested interpreter computed it for an item of the employee: the outermost one keeps the results
    // that the record managers read after the calculation.
    if (FPai) {
        TIntCalc *raiz = Raiz();
        raiz->FValoreIRCalculadosFN = FValoreIRCalculadosFN;
        raiz->FValoreIRCalculados13 = FValoreIRCalculados13;
        raiz->FValoreIRCalculadosFER = FValoreIRCalculadosFER;
        raiz->FRDadosIRDetalhado = FRDadosIRDetalhado;
        raiz->FValorDescontoSimplificado = FValorDescontoSimplificado;
        raiz->FTipoDeducaoUtilizada = FTipoDeducaoUtilizada;
        raiz->FTipoDeducaoUtilizadaDecimo = FTipoDeducaoUtilizadaDecimo;
        raiz->FBaseIrComDS = FBaseIrComDS;
        raiz->FBaseIRBrutoRedutor = FBaseIRBrutoRedutor;
        raiz->FBaseIRBrutoRedutor13 = FBaseIRBrutoRedutor13;
        raiz->FBaseIRBrutoRedutorFe = FBaseIRBrutoRedutorFe;
        raiz->FDeducoesLegais = FDeducoesLegais;
        raiz->FDeducoesLegaisDecimo = FDeducoesLegaisDecimo;
        raiz->FBIR13Pago = FBIR13Pago, raiz->FVIR13Pago = FVIR13Pago, raiz->FDepIR13Pago = FDepIR13Pago;
        if (raiz->FAliqIRPN.IsZero())
            raiz->FAliqIRN = FAliqIRN;
        if (raiz->FAliqIRP13.IsZero())
            raiz->FAliqIR13 = FAliqIR13;
        if (raiz->FAliqIRPFe.IsZero())
            raiz->FAliqIRFe = FAliqIRFe;
    }
}

Currency TIntCalc::fValorIRFormula(const std::string &prFormula) {
    if (FNaoCalculaIRPensao)
        return Currency();
    Currency v;
    if (Cache(*this, FReferencia, prFormula, v))
        return v;
    pCalcIR();
    return Cache(*this, FReferencia, prFormula, v) ? v : Currency();
}

std::vector<std::string> TIntCalc::GetListaFormulasImpostos() const {
    std::vector<std::string> nomes;
    if (FCalculandoAgrupado) // a taker's share recomputes only its IR over the grouped bases
        nomes = {"baseir",        "basebrutair", "baseir13", "basebrutair13", "baseirfe",
                 "basebrutairfe", "baseirmv",    "valorirn", "valorir13",     "valorirfe"};
    else
        nomes = {"baseinss",      "baseinss13", "baseinssfe",    "baseinssap",  "baseinss13ap",  "basepis",
                 "basepisFN",     "basepisFE",  "basepis13",     "basefgts",    "valorfgts",     "baseir",
                 "basebrutair",   "baseir13",   "basebrutair13", "baseirfe",    "basebrutairfe", "baseinssmv",
                 "baseinss13mv",  "baseirmv",   "valorinssn",    "valorinss13", "valorinssfe",   "valorinssap",
                 "valorinss13ap", "valorirn",   "valorir13",     "valorirfe",   "aliqinssn",     "aliqinss13",
                 "aliqinssfe"};
    for (const char *nome : {"aliqirn", "aliqir13", "aliqirfe"})
        nomes.push_back(nome);
    return nomes;
}

void TIntCalc::LimpaFormulasImpostos() {
    for (const std::string &nome : GetListaFormulasImpostos())
        FListaForm.DeleteFormula(FReferencia, nome);
}

} // namespace folha
