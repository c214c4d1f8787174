// "INSS detalhado": how the bases of the month fill the brackets of the progressive INSS table, the
// other employments first, then the earlier payrolls and the transfer's origin, and last the calculation
// on screen, whose contribution is the sum of the truncated contribution of each bracket part.
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uString_JOV.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "screens/consultations/uConsultaBasesPadrao.h"

#include <algorithm>

namespace folha {

namespace {

// Trim drops any blanks the mask leaves around the number, so the text can be set inside
// parentheses or joined into a footer formula without gaps.
std::string M2(Currency prValor) { return Trim(TString_JOV::GetMascara(prValor, 15, 2)); }

//! amount x rate / 100 truncated to the cent.
Currency CortaContribuicao(Currency prBase, Currency prAliquota) {
    // The product is formed before the division, and the cut never rounds up: 1000.55 at 7.5% is
    // 75.04125 and gives 75.04.
    return Corta(prBase * prAliquota / Currency::FromUnits(100), 2);
}

} // namespace

//! The normal payrolls of the month at the origin of the employee's transfers into the company: kind
//! of transfer, INSS bases and contributions.
std::string GetSQLBasesTransf(const std::string &prCondEmp, const std::string &prCondCol, int prReferencia) {
    // Both conditions must name the bare columns BDCODEMP and BDCODCOL, because they are rewritten
    // here to the destination side of the transfer, while the payroll is joined on the origin
    // side. The inner join drops a transfer whose origin has no normal payroll in prReferencia,
    // and coalesce turns null amounts into 0. Rows come out by transfer date, which decides whose
    // base the caller keeps.
    std::string emp = StringReplace(prCondEmp, "BDCODEMP", "T.BDCODEMPDEST");
    std::string col = StringReplace(prCondCol, "BDCODCOL", "T.BDCODCOLDEST");
    return "select T.BDCODPTRAN, coalesce(F.BDBINSSFN, 0) BDBINSS, coalesce(F.BDBINSSFEFOLFN, 0) BDBINSSFEFOL, "
           "coalesce(F.BDINSSFN, 0) BDINSS, coalesce(F.BDINSSFEFOLFN, 0) BDINSSFEFOL from QRH_EMP_TTRANSCOL T join "
           "QRHF_EMP_TFOLHANORMAL F on (F.BDCODEMP = T.BDCODEMPORIG and F.BDCODCOL = T.BDCODCOLORIG and F.BDREFFN = " +
           std::to_string(prReferencia) + ") where " + emp + " and " + col + " order by T.BDDATATRF, T.BDCODTRANS";
}

// Tells whether the bracket detail applies to the employee. The month is compared as yyyymm, so
// 202003 is the first that passes, the month the progressive table came into force. A contract
// record whose BDCONTRCOL is 0 or null is then required.
bool TfrConsultaBasesPadrao::PossuiINSSDet() {
    if (GetCompetenciaFol() <= 202002)
        return false;
    const std::string emp = std::to_string(FCodEmp), col = std::to_string(FCodCol);
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 * from QRH_EMP_TCOLCON where (BDCODEMP = " + emp + ") and (BDCODCOL = " + col +
                   ") and (COALESCE(BDCONTRCOL,0) = 0)");
    if (q->Eof())
        return false;
    q->CommandText(" select first 1 FGTS.BDCATEGORIAESOCIAL  from QRHF_EMP_TCOLCON_FGTSGPS FGTS  where BDCODEMP = " +
                   emp + " and bdcodcol = " + col + " and bdrefcol <= " + std::to_string(FCompetencia) +
                   " order by  BDCATEGORIAESOCIAL desc");
    // No category row counts as yes, and Eof is tested first so the field is not read from an
    // empty result. Otherwise the highest category code up to the month decides, and 102 excludes
    // the employee.
    return q->Eof() || q->FN("BDCATEGORIAESOCIAL").AsInteger() != 102;
}

void TfrConsultaBasesPadrao::CarregaBaseINSSTransferencias() {
    // Cleared first so that a second load does not add to the contributions of the one before.
    FBaseINSSTransf = FValorInssTransf = Currency();
    TSQLMGR::Emprestimo q;
    q->CommandText(GetSQLBasesTransf("BDCODEMP = " + std::to_string(FCodEmp), "BDCODCOL = " + std::to_string(FCodCol),
                                     FCompetencia));
    for (; !q->Eof(); q->Next()) {
        const int tipo = q->FN("BDCODPTRAN").AsInteger();
        if (tipo != 302 && tipo != 303)
            continue;
        // The base comes from the first accepted row where it is not zero, while the contributions
        // of the accepted rows are summed. Rows with bases 2000 and 3000 and contributions 150 and
        // 250 leave a base of 2000 and a value of 400.
        if (FBaseINSSTransf == Currency())
            FBaseINSSTransf = q->FN("BDBINSS").AsCurrency() + q->FN("BDBINSSFEFOL").AsCurrency();
        FValorInssTransf += q->FN("BDINSS").AsCurrency() + q->FN("BDINSSFEFOL").AsCurrency();
    }
}

// Runs after the month's bases and the multiple-employment amounts are in their fields, since it
// only passes them on. The transfer is read first because its base is an argument of the normal
// tab; the 13th salary gets zero for it.
void TfrConsultaBasesPadrao::AfterCarregaBasesINSSDet() {
    // 1.
    CarregaBaseINSSTransferencias();
    // 2.-3.
    const bool normal =
        AtualizaINSSDetalhado(ListViews["lvINSSDetNormal"], pnRodapeINSSDetNormal, pnRodapeINSSDetNormalCinza,
                              lbInfoINSSDetNormal, FBaseMVINSSN, FBaseAntFolComp + FBaseAntFolCompFe,
                              FBaseTotal + FBaseTotalFe, "Total INSS", FBaseINSSTransf, FBaseMVINSSNMesmaRaiz);
    const bool decimo = AtualizaINSSDetalhado(ListViews["lvINSSDet13"], pnRodapeINSSDet13, pnRodapeINSSDet13Cinza,
                                              lbInfoINSSDet13, FBaseMVINSS13, FBaseAntFolComp13, FBaseTotal13,
                                              "Total INSS 13º", Currency(), FBaseMVINSS13MesmaRaiz);
    // 4. The vacation and month parts of the normal payroll's INSS.
    if (normal && FVerbaINSSFol && FVerbaINSSFeFol) {
        TListViewBases &lv = ListViews["lvINSSDetNormal"];
        // These two rows follow the total and only split it, so they carry no rate. The base
        // column shows the item's auxiliary reference.
        AddLinhaGridDetalhado(lv, "   Férias", &FFontePadraoSubtotal,
                              "(" + M2(Currency::FromDouble(FVerbaINSSFeFol->FValorVerba)) + ")", Currency(),
                              Currency::FromDouble(FVerbaINSSFeFol->FReferenciaAuxVerba));
        AddLinhaGridDetalhado(lv, "   Folha", &FFontePadraoSubtotal,
                              M2(Currency::FromDouble(FVerbaINSSFol->FValorVerba)), Currency(),
                              Currency::FromDouble(FVerbaINSSFol->FReferenciaAuxVerba));
    }
    // 5. Inner tabs only when both have a base.
    if (!decimo) {
        // Also reached when neither tab has a base; the normal one is then the one left active.
        pgcINSSDetVisible = false;
        pgcINSSDetAtiva = "tsINSSDetNormal";
    } else if (normal) {
        pgcINSSDetAtiva = "tsINSSDetNormal";
    } else {
        pgcINSSDetVisible = false;
        pgcINSSDetAtiva = "tsINSSDet13";
    }
}

// The first text is the empty caption, so the visible columns start at the second. A zero rate
// leaves its cell blank. The row keeps only the pointer prFonte, which must outlive it, and the
// returned reference is good only until the next row is added, as the vector may move its rows.
TItemListView &TfrConsultaBasesPadrao::AddLinhaGridDetalhado(TListViewBases &prListView, const std::string &prTexto,
                                                             const TBaseListView *prFonte, const std::string &prValor,
                                                             Currency prAliquota, Currency prBase) {
    TItemListView &it = prListView.Add();
    it.SubItems = {"", prTexto, M2(prBase), prAliquota == Currency() ? "" : M2(prAliquota) + "%", prValor};
    it.Data = prFonte;
    return it;
}

bool TfrConsultaBasesPadrao::AtualizaINSSDetalhado(TListViewBases &prListView, std::vector<std::string> &prRodape,
                                                   std::vector<bool> &prRodapeCinza, std::string &prInfo,
                                                   Currency prBaseMV, Currency prBaseFN, Currency prBaseAtual,
                                                   const std::string &prTotal, Currency prBaseTransf,
                                                   Currency prBaseMesmaRaiz) {
    const Currency zero;
    // 1.
    prListView.Clear();
    prRodape.clear();
    prRodapeCinza.clear();
    // The same-root amount is part of prBaseMV, so it is taken out here to be placed by itself.
    // Each variable holds what is still to be placed and shrinks from bracket to bracket.
    Currency outras = prBaseMV - prBaseMesmaRaiz, mesma = prBaseMesmaRaiz, anterior = prBaseFN, transf = prBaseTransf,
             atual = prBaseAtual;
    std::string info;
    if (outras != zero)
        info += "MV = Múltiplos vínculos\n";
    if (anterior != zero)
        info += "FN = Folha normal\n";
    if (transf != zero)
        info += "FN Origem = Folha normal origem (Transferência)\n";
    prInfo = Trim(info);
    // 2. The brackets of the company's table of the month.
    struct TFaixa {
        Currency Limite, Aliquota;
        int Ordem;
    };
    std::vector<TFaixa> faixas;
    {
        std::unique_ptr<TInssFaixasMGR> m(TInssFaixasMGR::CreateMgr(nullptr));
        m->SelectCalc(GetCompetenciaFol());
        // Only rows with the code of the first row are kept, so brackets of two tables never mix.
        // The fill below needs them in ascending order of limit.
        int tabela = -1;
        for (m->First(); !m->Eof(); m->Next()) {
            const int codigo = m->FN("BDCODINSS").AsInteger();
            if (tabela < 0)
                tabela = codigo;
            if (codigo == tabela)
                faixas.push_back({m->GetFAIXAINSS(), m->GetALIQINSS(), m->GetORDEM()});
        }
    }
    // With limits 1000 at 7.5% and 2000 at 9%, 600 from other employments and 900 on screen, the
    // first bracket takes 600 and 400 and the second takes 500. The total row then shows base 1500
    // but only the contribution on screen, 30 + 45 = 75.
    Currency acumulado, baseNormal, baseOutros, valorNormal;
    std::string anteriorRotulo;
    for (const TFaixa &f : faixas) {
        // Limits are cumulative, so the room is the limit less all that was placed so far, whoever
        // it belongs to.
        Currency espaco = f.Limite - acumulado;
        const std::string faixa = "Faixa " + std::to_string(f.Ordem);
        // Kept to work out below how much of each amount this bracket took.
        const Currency inicioAnterior = anterior, inicioMesma = mesma, inicioTransf = transf;
        bool anteriorNaFaixa = false, transfNaFaixa = false;
        // 3. Places the part of a remaining amount that the bracket still has room for.
        auto pLancaDeducao = [&](Currency &prRestante, const std::string &prRotulo, Currency prJaTributado) {
            // A full bracket or a used-up amount gives a part of zero and adds no row.
            const Currency parte = std::min(prRestante, espaco);
            if (parte <= zero)
                return;
            espaco -= parte;
            prRestante -= parte;
            // Taking the difference of two truncated contributions makes the slices add up to the
            // truncated contribution of the joint part. With 100.10 already taxed and another
            // 100.10 at 7.5%, it is 15.01 - 7.50 = 7.51, where the slice alone would give 7.50.
            const Currency contribuicao = prJaTributado > zero ? CortaContribuicao(prJaTributado + parte, f.Aliquota) -
                                                                     CortaContribuicao(prJaTributado, f.Aliquota)
                                                               : CortaContribuicao(parte, f.Aliquota);
            const bool rotulado = !prRotulo.empty();
            AddLinhaGridDetalhado(prListView, faixa, rotulado ? &FFontePadraoDisabled : nullptr,
                                  rotulado ? "(" + prRotulo + ")" : M2(contribuicao), f.Aliquota, parte);
            (rotulado ? baseOutros : baseNormal) += parte;
            if (!rotulado)
                valorNormal += contribuicao;
            // In the example above the footer reads "Faixa 1: 600 (MV)", then "Faixa 1: 1000
            // (Faixa 1) - 600 (MV) = 400", then "Faixa 2: 1500 (Faixa 2) - 1000 (Faixa 1) = 500".
            // The label is remembered for the subtrahend of the next line.
            const std::string rotulo = rotulado ? prRotulo : faixa;
            std::string linha = faixa + ": " + M2(acumulado + parte) + " (" + rotulo + ")";
            if (acumulado != zero)
                linha += " - " + M2(acumulado) + " (" + (anteriorRotulo.empty() ? faixa : anteriorRotulo) +
                         ") = " + M2(parte);
            prRodape.push_back(linha);
            prRodapeCinza.push_back(rotulado);
            acumulado += parte;
            anteriorRotulo = rotulo;
        };
        pLancaDeducao(outras, "MV", zero);
        // Each source waits until those before it are used up, so the lower brackets go to the
        // earlier ones.
        if (outras == zero)
            pLancaDeducao(mesma, "MV", zero);
        if (outras == zero && mesma == zero && anterior > zero) {
            anteriorNaFaixa = true;
            pLancaDeducao(anterior, "FN", zero);
        }
        if (outras == zero && mesma == zero && anterior == zero && transf > zero) {
            transfNaFaixa = true;
            pLancaDeducao(transf, "FN Origem", zero);
        }
        // A rest of the other employments or of the transfer needs no test here: it means the
        // bracket is already full, and the call places nothing.
        if (anterior == zero && atual > zero) {
            // What the earlier steps took of this bracket is already taxed: the slice of the calculation on
            // screen is the contribution of the whole part less that of the part already taxed.
            Currency jaTributado =
                anteriorNaFaixa ? inicioAnterior - anterior : (outras == zero ? inicioMesma - mesma : zero);
            if (transfNaFaixa)
                jaTributado += inicioTransf - transf;
            // The empty label marks the calculation on screen: its row shows the contribution
            // instead of a label and counts towards the total.
            pLancaDeducao(atual, "", jaTributado);
        }
    }
    // 4. The total of the slices; what lies above the ceiling is placed nowhere.
    AddLinhaGridDetalhado(prListView, prTotal, &FFontePadraoTotal, M2(valorNormal), zero, baseNormal + baseOutros);
    // Depends on the amount passed in, not on what was placed, so a base lying wholly above the
    // ceiling still counts as present.
    return prBaseAtual != zero;
}

} // namespace folha
