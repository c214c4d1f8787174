// The IRRF side of "Consulta de bases": whether the simplified discount replaces the legal deductions
// (only when strictly larger), the filing of the items into the IR bases, the information lines and
// how the reduction table of the month lowers the preliminary tax (never below zero).
#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uIrDadosDBMGR.h"
#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRHF_COLCON_CALCMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "screens/consultations/uConsultaBasesPadrao.h"

namespace folha {

namespace {

// Pay-item values are doubles; converting each one before it is added keeps the sums below in
// Currency.
Currency Moeda(double prValor) { return Currency::FromDouble(prValor); }

// Looks at the item's class alone. Callers test FIncidIR themselves, so an item that does not
// enter the IR has to be ruled out before or beside this call.
bool DeducaoIR(const TVerbaGrid &v) { return ClassificacaoIncidenciaIR(v.ClaVerNivel(4)); }

std::string M15(Currency prValor) { return Trim(TString_JOV::GetMascara(prValor, 15, 2)); }

std::string Indice(double prIndice) { return Trim(TString_JOV::GetMascara(prIndice, 10, 6)); }

} // namespace

// Searches once and then serves the stored value. The row taken is the one with the greatest
// BDREFIR not after the payment month, or not after FCompetencia when no payment date is set: with
// payment 202506 and rows 202401, 202505 and 202601, the 202505 row wins. A payment date changed
// after the first call has no effect while FControlaPesquisa is not -1.
Currency TfrConsultaBasesPadrao::GetValorDescontoSimplificado() {
    if (FControlaPesquisa == -1) {
        const int pagamento = FDataPagamento.IsNull() ? FCompetencia : FDataPagamento.Referencia();
        std::unique_ptr<TIrDadosMGR> ir(TIrDadosMGR::CreateMgr(nullptr));
        ir->GetConsultaIrDadosBases(1, getCodFolhaAvulsa());
        // Starting below every real reference lets the first eligible row in, and comparing with
        // the best so far makes the row order irrelevant.
        int melhor = -1;
        for (ir->First(); !ir->Eof(); ir->Next()) {
            const int ref = ir->FN("BDREFIR").AsInteger();
            if (ref <= pagamento && ref > melhor) {
                melhor = ref;
                FValorDescSimplificado = ir->FN("BDDESCONTOSIMPLIFICADO").AsCurrency();
            }
        }
        // Both outcomes leave -1 behind, so a discount of zero is remembered too and the table is
        // not read again.
        FControlaPesquisa = FValorDescSimplificado > Currency() ? 1 : 0;
    }
    return FValorDescSimplificado;
}

TFichaIRRFMGR *TfrConsultaBasesPadrao::GetFichaIR() { return FindListaObj<TFichaIRRFMGR>(-1); }

// Unless a base was preset (anything but -1 units), the useful result is the side effect: the
// deductions of the other calculations are added to FDeducaoFolhaAnterior and
// FDeducaoDecimoAnterior, while the return value is zero. DecisaoDescontoSimplificado calls it for
// those two sums and ignores what it returns.
Currency TfrConsultaBasesPadrao::getBaseIRRFOutrosCalculos() {
    if (FBaseIRRFOutrosCalculos != Currency::FromUnits(-1))
        return FBaseIRRFOutrosCalculos;
    TFichaIRRFMGR *ficha = GetFichaIR();
    if (!ficha || ficha->IsEmpty())
        return Currency();
    // The loop moves the cursor of a card that other code shares, so the position is kept here and
    // put back after the walk.
    const int posicao = ficha->GetRecNo();
    for (ficha->First(); !ficha->Eof(); ficha->Next()) {
        // A row counts when it is of the same competence but of another calculation type; the
        // calculation on screen already brings its own deductions through the grid.
        if (!isMesmaCompetencia() || MesmoTipoDeCalculo())
            continue;
        const Currency v = ficha->FN("BDVALINSSFIR").AsCurrency() + ficha->FN("BDPENALIMFIR").AsCurrency();
        // Types 10, 11 and 101 feed the 13th-salary sum and the others the monthly one. A type 10
        // row with BDVALINSSFIR 100.00 and BDPENALIMFIR 50.00 adds 150.00 to
        // FDeducaoDecimoAnterior.
        const int tipo = ficha->FN("BDTIPOCALCFIR").AsInteger();
        (tipo == 10 || tipo == 11 || tipo == 101 ? FDeducaoDecimoAnterior : FDeducaoFolhaAnterior) += v;
    }
    if (posicao > 0)
        ficha->SetRecNo(posicao);
    return Currency();
}

namespace {
// Returns two answers from the first row: whether the simplified discount may be used, and whether
// the class group is 11. Without a row both are false, so an unknown worker gets no simplified
// discount.
std::pair<bool, bool> Permissao(const std::string &prSql) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSql);
    if (q->Eof())
        return {false, false};
    // Any text but FALSE grants the permission; the queries turn a null into TRUE, so a worker
    // without a setting is permitted.
    return {Trim(q->FN("BDUTILIZADESCSIMPLIFICADO").AsString()) != "FALSE", q->FN("BDGRUPOCLA").AsInteger() == 11};
}
} // namespace

// The class comes from the latest link that starts at or before prReferencia: with links at 202401
// and 202503, reference 202502 takes the class of 202401. The left join keeps the worker's row
// when there is no such link, so the permission is still read.
std::pair<bool, bool> TfrConsultaBasesPadrao::Select_UsaDescontoSimplificado(int prEmp, int prCol, int prReferencia) {
    return Permissao("select coalesce(C.BDUTILIZADESCSIMPLIFICADO, 'TRUE') BDUTILIZADESCSIMPLIFICADO, CLA.BDGRUPOCLA "
                     "from QRH_EMP_TCOLCON C left join QRH_BASE_TCLASSE CLA on (CLA.BDCODCLA = (select first 1 "
                     "V.BDCODCLA from QRH_EMP_TCOLCON_VINC V where V.BDCODEMP = C.BDCODEMP and V.BDCODCOL = "
                     "C.BDCODCOL and V.BDREFCOL <= " +
                     std::to_string(prReferencia) + " order by V.BDREFCOL desc)) where C.BDCODEMP = " +
                     std::to_string(prEmp) + " and C.BDCODCOL = " + std::to_string(prCol));
}

// The constant 0 fills the class group that Permissao expects, so a third party is never reported
// as group 11.
std::pair<bool, bool> TfrConsultaBasesPadrao::pGetUsoDescontoSimplificado(int prTerceiro) {
    return Permissao("select coalesce(T.BDUTILIZADESCSIMPLIFICADO, 'TRUE') BDUTILIZADESCSIMPLIFICADO, 0 BDGRUPOCLA "
                     "from QRH_BASE_TTERC_RPA T where T.BDCODTER = " +
                     std::to_string(prTerceiro));
}

// Compares the legal deductions with the simplified discount, separately for the month and the
// 13th salary, and raises the two FUsaDescontoSimplificado flags. It has to run before pCarregaIR
// and AfterCarregaBasesIRRF, which choose their destination bases by these flags. Nothing here
// lowers a flag once it is up.
void TfrConsultaBasesPadrao::DecisaoDescontoSimplificado(const TListaVerbasGrid &prLista) {
    // 1. The permission of the worker's monthly data.
    bool permissao = false;
    if (!FUsaDescontoSimplificado) {
        const TTela *dono = TelaDe(FDono);
        // On the self-employed calculation screen FCodCol holds a third-party code, so the
        // permission is read from the third-party table and not from the employee's data.
        const auto [pode, estrangeiro] = dono && dono->ClassName() == "TfrCalculoIndividualAutonomo"
                                             ? pGetUsoDescontoSimplificado(FCodCol)
                                             : Select_UsaDescontoSimplificado(FCodEmp, FCodCol, FCompetencia);
        permissao = pode;
        FGrupoClassificacaoEstrangeiro = estrangeiro;
    }
    FParametroDSColaborador = permissao;
    // 2. Private pension.
    if (FColConCalc && !FColConCalc->Eof()) {
        // A zero leaves the value already held in the field instead of wiping it.
        if (FColConCalc->GetVALORPREVPRIVNCOL() != Currency())
            FValorPrevidenciaFolha = FColConCalc->GetVALORPREVPRIVNCOL();
        if (FColConCalc->GetVALORPREVPRIV13COL() != Currency())
            FValorPrevidenciaDecimo = FColConCalc->GetVALORPREVPRIV13COL();
    }
    // 3.
    FValorDescSimplificado = GetValorDescontoSimplificado();
    // 4. The legal deductions of the grid.
    bool mes = false, decimo = false;
    Currency somaMes, soma13;
    for (const auto &pv : prLista) {
        const TVerbaGrid &v = *pv;
        // Items with FRRA equal to 1 stay out of the comparison altogether: they neither add to a
        // sum nor mark the month or the 13th as present.
        if (v.FRRA == 1)
            continue;
        // A payroll or vacation item marks the month as present even with value zero, whereas a
        // 13th-salary item needs a value to mark the 13th.
        if (v.FIncidIR == TVerbaIncidencia::viFolha_Normal || v.FIncidIR == TVerbaIncidencia::viFerias)
            mes = true;
        if (v.FIncidIR == TVerbaIncidencia::vi13_Salario && v.FValorVerba != 0)
            decimo = true;
        if (v.FIncidIR != TVerbaIncidencia::viNao_Incide && DeducaoIR(v)) {
            Currency &soma = v.FIncidIR == TVerbaIncidencia::vi13_Salario ? soma13 : somaMes;
            // An earning of a deductible class gives a deduction back, so it is subtracted: a
            // discount of 300.00 and an earning of 50.00 leave 250.00.
            soma += v.Desconto() ? Moeda(v.FValorVerba) : -Moeda(v.FValorVerba);
        }
    }
    // 5. Dependants.
    if (FValDep) {
        // The dependants' value of the month is taken once: the vacation one serves when the
        // normal one is zero, and then only if the month already has deductions. With 200.00 in
        // both fields, 200.00 is added and not 400.00.
        if (FValDep->FValorDepFolhaNormal != Currency())
            somaMes += FValDep->FValorDepFolhaNormal;
        else if (FValDep->FValorDepFerias != Currency() && somaMes > Currency())
            somaMes += FValDep->FValorDepFerias;
        // Dependants alone do not open a 13th-salary deduction; some other deduction must already
        // be in the sum.
        if (FValDep->FValorDep13Salario != Currency() && soma13 > Currency())
            soma13 += FValDep->FValorDep13Salario;
    }
    // 6.-8.
    FDeducaoFolha = somaMes;
    FDeducaoDecimo = soma13;
    // Called for its side effect: it fills the two "Anterior" sums that the next line reads, so
    // the two lines cannot trade places.
    getBaseIRRFOutrosCalculos();
    Currency compMes = somaMes + FDeducaoFolhaAnterior, comp13 = soma13 + FDeducaoDecimoAnterior;
    // Private pension joins the comparison only when this calculation has deductions of its own;
    // those of earlier payrolls are not in FDeducaoFolha and do not count for this test.
    if (FDeducaoFolha > Currency())
        compMes += FValorPrevidenciaFolha;
    if (FDeducaoDecimo > Currency())
        comp13 += FValorPrevidenciaDecimo;
    // 9. Strictly better only: equal deductions keep the legal ones.
    const bool pode = FParametroDSColaborador && !FGrupoClassificacaoEstrangeiro;
    // With a discount of 600.00, deductions of 599.99 switch to the simplified discount and
    // deductions of 600.00 do not. The month must also have a payroll or vacation item, and group
    // 11 never switches.
    if (compMes < FValorDescSimplificado && mes && pode)
        FUsaDescontoSimplificado = true;
    // The 13th also qualifies without an item of its own when deductions, for instance from an
    // earlier payroll, are above zero.
    if (FValorDescSimplificado > comp13 && (decimo || comp13 > Currency()) && pode)
        FUsaDescontoSimplificadoDecimo = true;
    // 10.
    const TTela *dono = TelaDe(FDono);
    // The returned base is not used; the call is made for its effect on the slots. It depends on
    // this calculation's own deductions, since without them there is nothing for the simplified
    // base to show.
    if (FUsaDescontoSimplificado && FDeducaoFolha > Currency() &&
        !(dono && dono->ClassName() == "TfrCalculoIndividualComp13Salario"))
        Slot("wBIrrfDS");
    if (FUsaDescontoSimplificadoDecimo && FDeducaoDecimo > Currency())
        Slot("wBIrrfDS13");
}

void TfrConsultaBasesPadrao::pCriaLinhaBaseDescSimplificado(TBaseConsultaBase *prBase, bool prFlag, int prId) {
    if (FControla || !prFlag || !prBase)
        return;
    prBase->FId = prId;
    EstiloCabecalho(*prBase);
    TVerbaConsultaBase *l = prBase->GetVerba(0);
    if (!l)
        l = prBase->Add(0);
    l->FDescVer = "Desconto simplificado";
    l->FValorVer = FValorDescSimplificado;
    l->FProvDescVer = TVerbaProvDesc::vpdDesconto;
    // FControla closes the method after the first line unless both flags are on. With just the
    // monthly flag, whichever of the payroll and vacation bases comes first gets the line and the
    // other gets none; with both flags the month and the 13th each need theirs, so it stays open.
    if (!(FUsaDescontoSimplificado && FUsaDescontoSimplificadoDecimo))
        FControla = true;
}

// Files one item into the slots of its incidence: the simplified base for a replaced deduction,
// the RRA base, or the normal base plus the detail of taxable income. The flags of
// DecisaoDescontoSimplificado must be settled first, because an item is filed once and not moved
// later.
void TfrConsultaBasesPadrao::pCarregaIR(const TVerbaGrid &v, bool prRRA) {
    struct TLado {
        bool usa;
        const char *ds, *rra, *base, *det;
        int id;
    };
    const TVerbaIncidencia inc = v.FIncidIR;
    if (inc == TVerbaIncidencia::viNao_Incide) {
        // Of the items outside the IR, those of this class are still shown, in the payroll detail;
        // the rest are dropped.
        if (v.ClaVer("9.010.1.8"))
            Lanca(*Slot("wBIrrfNDet"), v);
        return;
    }
    // Gathers the slot names, flag and id of the incidence so the steps below are written once.
    // Vacations, and any other incidence that gets this far, fall to the last row, which follows
    // the monthly flag because vacations have no flag of their own.
    const TLado lado =
        inc == TVerbaIncidencia::viFolha_Normal
            ? TLado{FUsaDescontoSimplificado, "wBIrrfDS", "wBIrrfRRA", "wBIrrfN", "wBIrrfNDet", 20000}
        : inc == TVerbaIncidencia::vi13_Salario
            ? TLado{FUsaDescontoSimplificadoDecimo, "wBIrrfDS13", "wBIrrfRRA13", "wBIrrf13", "wBIrrfNDet13", 21000}
            : TLado{FUsaDescontoSimplificado, "wBIrrfDS", "wBIrrfRRAFE", "wBIrrfFE", "wBIrrfNDetFer", 22000};
    bool flag = false;
    TVerbaConsultaBase *ultima = nullptr;
    // For group 11 a deduction that is not an earning is kept out of both the RRA and the normal
    // base.
    const bool semDeducao = FGrupoClassificacaoEstrangeiro && !v.Provento() && DeducaoIR(v);
    if (lado.usa && DeducaoIR(v) && !prRRA) {
        // 1. A deduction the simplified discount replaces: shown apart, kind 2.
        TBaseConsultaBase *ds = Slot(lado.ds);
        // Vacations share the wBIrrfDS slot with the monthly payroll, so the id is set here to
        // 222000, under which AfterCarregaBasesIRRF looks for the vacation base.
        if (inc == TVerbaIncidencia::viFerias)
            ds->FId = 222000;
        TVerbaConsultaBase *l = ds->Add(v.FCodVerba);
        l->FDescVer = v.FDescVerba;
        l->FValorVer += Moeda(v.FValorVerba);
        ultima = l;
        flag = !flag;
    } else if (prRRA) {
        if (!semDeducao) {
            ultima = Lanca(*Slot(lado.rra), v);
            flag = !flag;
        }
    } else {
        if (!semDeducao) {
            ultima = Lanca(*Slot(lado.base), v);
            flag = !flag;
        }
        // The taxable income in detail: earnings, and the deductions that are not alimony nor other IR.
        bool detalhe = v.Provento();
        if (v.Desconto() && !v.IsVerbaPensao()) {
            if (inc == TVerbaIncidencia::viFolha_Normal)
                detalhe = !v.ClaVer("0.030.1.2") && !v.ClaVer("0.030.1.3") && (!v.ClaVer("9") || v.ClaVer("9.010.1.8"));
            else if (inc == TVerbaIncidencia::vi13_Salario)
                detalhe = !v.ClaVer("5.001.8.2") && !v.ClaVer("9");
            else
                detalhe = !v.ClaVer("9");
        }
        if (detalhe) {
            TVerbaConsultaBase *l = Lanca(*Slot(lado.det), v);
            if (v.Desconto())
                l->FProvDescVer = TVerbaProvDesc::vpdDesconto;
            // The flag is toggled, not set: an item filed in both the base and the detail ends
            // with false, and one filed in a single place ends with true. Step 4 therefore runs
            // for discounts that were filed exactly once.
            flag = !flag;
        }
    }
    // 4.
    if (v.Desconto() && flag) {
        // The count test comes first because indexing FSlots with a missing name would insert an
        // empty entry. If the normal base does not exist yet, the line waits for a later discount.
        if (FSlots.count(lado.base))
            pCriaLinhaBaseDescSimplificado(FSlots[lado.base], lado.usa, lado.id);
        if (ultima)
            ultima->FProvDescVer = TVerbaProvDesc::vpdDesconto;
    }
}

// Adds the deductions that are not pay items of the grid: private pension, dependants and earlier
// payrolls. Each goes to the simplified base when its flag is on (220000, 221000, 222000) and
// otherwise to the legal one (20000, 21000, 22000). Group 11 has no such deductions, so nothing is
// written for it.
void TfrConsultaBasesPadrao::AfterCarregaBasesIRRF(TListaBasesConsultaBase &prLista, bool) {
    if (FGrupoClassificacaoEstrangeiro)
        return;
    // A base that is not in the list is skipped silently, so a value can be present and still give
    // no line.
    auto linha = [&](int prId, const std::string &prTexto, Currency prValor) {
        TBaseConsultaBase *b = prLista.GetItem_ID(prId);
        if (!b)
            return;
        TVerbaConsultaBase *l = b->Add(0, prTexto);
        l->FValorVer = prValor;
        l->FProvDescVer = TVerbaProvDesc::vpdDesconto;
        l->FFontStylesVer = fsBold | fsItalic;
    };
    if (FColConCalc && !FColConCalc->Eof()) {
        if (FColConCalc->GetVALORPREVPRIVNCOL() != Currency())
            linha(FUsaDescontoSimplificado ? 220000 : 20000, " Previdência privada",
                  FColConCalc->GetVALORPREVPRIVNCOL());
        if (FColConCalc->GetVALORPREVPRIV13COL() != Currency())
            linha(FUsaDescontoSimplificadoDecimo ? 221000 : 21000, " Previdência privada",
                  FColConCalc->GetVALORPREVPRIV13COL());
    }
    if (FValDep) {
        if (FValDep->FValorDepFolhaNormal != Currency())
            linha(FUsaDescontoSimplificado ? 220000 : 20000, " Dependente(s)", FValDep->FValorDepFolhaNormal);
        if (FValDep->FValorDepFerias != Currency())
            linha(FUsaDescontoSimplificado ? 222000 : 22000, " Dependente(s)", FValDep->FValorDepFerias);
        if (FValDep->FValorDep13Salario != Currency())
            linha(FUsaDescontoSimplificadoDecimo ? 221000 : 21000, " Dependente(s)", FValDep->FValorDep13Salario);
    }
    // Earlier deductions get a line only in the simplified monthly base; when the legal deductions
    // stand there is no such line.
    if (FDeducaoFolhaAnterior != Currency() && FUsaDescontoSimplificado && prLista.GetItem_ID(220000))
        linha(220000, " Deduções Folha Anterior", FDeducaoFolhaAnterior);
}

// Builds the tax calculation shown under one detail list: taxable income, preliminary tax, bracket
// of the reduction table and final tax. The taxes and the reduction come ready from FBasesFolha;
// this method picks the bracket and lays out the figures.
void TfrConsultaBasesPadrao::CalculaReducaoIR(TListaBasesConsultaBase *prLista) {
    if (!prLista || !FBasesFolha)
        return;
    // The kind of payroll is told by the identity of the list, so the caller must pass the member
    // list itself; any other list is treated as the normal payroll.
    const bool ferias = prLista == FBaseIRRFDetFer.get(), decimo = prLista == FBaseIRRFDet13.get();
    const TBasesFolha &b = *FBasesFolha;
    const Currency bruto = ferias ? b.FValorIRFerBruto : decimo ? b.FValorIR13Bruto : b.FValorIRBruto;
    const Currency final_ = ferias ? b.FValorIRFer : decimo ? b.FValorIR13 : b.FValorIRN;
    const Currency baseBruta = ferias ? b.FBaseIRFerBruta : decimo ? b.FBaseIR13Bruta : b.FBaseIRBruta;
    const Currency reducaoFolha = ferias ? b.FReducaoIRFer : decimo ? b.FReducaoIR13 : b.FReducaoIR;
    const Currency zero;
    // 1.-2.
    const Currency preliminar = bruto > zero ? bruto : final_;
    TBaseConsultaBase *base = prLista->GetItem_ID(24000);
    if (!base) {
        base = prLista->Add();
        base->FId = 24000;
        base->FCaption = "IRRF";
        base->FDescricao = ferias   ? "FÉRIAS - RENDIMENTOS TRIBUTÁVEIS"
                           : decimo ? "13º SALÁRIO - RENDIMENTOS TRIBUTÁVEIS"
                                    : "FOLHA NORMAL - RENDIMENTOS TRIBUTÁVEIS";
        EstiloCabecalho(*base);
    }
    // 3.
    const Currency totalLista = prLista->GetTotal();
    // Tops the list up to the gross base: with items of 4600.00 and a base of 5000.00 a line of
    // 400.00 is added. A list that already reaches the base is left alone.
    if (totalLista < baseBruta) {
        TVerbaConsultaBase *l = base->Add(0, " Outros valores de IR");
        l->FDescVer = "Outros valores de IR";
        l->FValorVer = baseBruta - totalLista;
        l->FProvDescVer = TVerbaProvDesc::vpdProvento;
    }
    // 4.
    const Currency montante = prLista->GetTotal();
    TVerbaConsultaBase *lp = base->Add(0, "   Valor IR preliminar");
    lp->FValorVer = preliminar;
    lp->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
    lp->FFontStylesVer = fsBold | fsItalic;
    // 5. The table of the payment month.
    const int pagamento = FDataPagamento.IsNull() ? 0 : FDataPagamento.Referencia();
    FDAOAux->CommandText("select * from SP_QRHF_TAB_IR_REDUCAO(1, " + std::to_string(GetTipoCalculo()) + ", " +
                         std::to_string(pagamento) + ")");
    // Closes the list with the total. A preliminary tax of 100.00 less a reduction of 150.00 gives
    // -50.00: the total shows 0, the subtraction is marked with an asterisk and a second line
    // explains it.
    auto totalFinal = [&](Currency prFinal, Currency prReducao) {
        TBaseConsultaBase *t = prLista->Add();
        t->FId = 24019;
        EstiloTotal(*t);
        t->FCaption = "TOTAL";
        t->FDescricao = ferias ? "VALOR IR FÉRIAS" : decimo ? "VALOR IR 13º SALÁRIO" : "VALOR IR FOLHA NORMAL";
        t->FValor = prFinal > zero ? M15(prFinal) : "0";
        TVerbaConsultaBase *l = t->Add(0, "Valor Ir Final ");
        l->FDescVer = (prFinal < zero ? "* " : "") + M15(preliminar) + " - " + M15(prReducao);
        l->FValorVer = prFinal > zero ? prFinal : zero;
        l->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
        if (prFinal < zero) {
            TVerbaConsultaBase *n = t->Add(0, "Valor Ir Final Negativo");
            n->FDescVer = "* Não são permitidos valores negativos";
            n->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
            n->FFontStylesVer = fsBold | fsItalic;
        }
    };
    // No table for the month means no reduction, so the preliminary tax is also the final one.
    if (FDAOAux->Eof()) {
        // 6.
        totalFinal(preliminar, zero);
        return;
    }
    // 7.
    if (prLista->GetItem_ID(24010))
        return;
    FDAOAux->First();
    // Stops at the first bracket whose ceiling reaches the income, which needs the rows in
    // ascending BDVALORATE. With ceilings 5000.00 and 7000.00, an income of 5000.00 takes the
    // first, 5000.01 the second, and 7000.01 runs past the end and gets no reduction.
    while (!FDAOAux->Eof() && FDAOAux->FN("BDVALORATE").AsCurrency() < montante)
        FDAOAux->Next();
    // These starting values are what the total shows when no bracket fits.
    Currency reducao, finalIR = preliminar;
    if (!FDAOAux->Eof()) {
        TBaseConsultaBase *tab = prLista->Add();
        tab->FId = 24010;
        EstiloCabecalho(*tab);
        tab->FDescricao = "TABELA REDUÇÃO";
        auto linha = [&](TBaseConsultaBase &prBase, const std::string &prTexto) {
            TVerbaConsultaBase *l = prBase.Add(0, prTexto);
            l->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
            return l;
        };
        linha(*tab, "Faixa")->FValorVer = FDAOAux->FN("BDVALORATE").AsCurrency();
        linha(*tab, "Indice")->FValorMask = Indice(FDAOAux->FN("BDINDICE").AsFloat());
        linha(*tab, "Limite de redução")->FValorVer = FDAOAux->FN("BDLIMITEDED").AsCurrency();
        if (!prLista->GetItem_ID(24011)) {
            TBaseConsultaBase *red = prLista->Add();
            red->FId = 24011;
            EstiloCabecalho(*red);
            red->FDescricao = "REDUÇÃO";
            TVerbaConsultaBase *l =
                linha(*red, " " + TString_JOV::GetMascara(FDAOAux->FN("BDLIMITEDED").AsCurrency(), 15, 2) + " - (" +
                                TString_JOV::GetMascara(FDAOAux->FN("BDINDICE").AsFloat(), 10, 6) + " * " +
                                TString_JOV::GetMascara(montante, 15, 2) + ")");
            // The line's text spells out limit - (index * income), but the amount is the one the
            // payroll calculated; the formula is not evaluated here.
            reducao = reducaoFolha;
            l->FValorVer = reducao < zero ? zero : reducao;
            finalIR = preliminar - reducao;
        }
    }
    totalFinal(finalIR, reducao);
}

} // namespace folha
