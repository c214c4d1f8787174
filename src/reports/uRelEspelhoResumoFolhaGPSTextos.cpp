// The texts the summary report prints for the GPS rows and the domestic guide, column by column: amounts
// formatted for display, rates with their sign, and the explanations of the payroll-tax relief (PBM) and of
// the concomitant activities (AC).
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "foundation/uString_JOV.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uClassEmpFolha.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

namespace folha {
namespace uRelEspelhoResumoFolhaGPSTextos {

// The mask is asked for 15 positions, and the trim drops the padding, so the result can go inside
// sentences such as "x (Bruto) - y (Segurados)" without gaps.
std::string fmt(Currency x) { return Trim(TString_JOV::GetMascara(x, 15, 2)); }
std::string fmt4(Currency x) { return Trim(TString_JOV::GetMascara(x, 15, 4)); }
const Currency Cem = Currency::FromUnits(100);

//! A column of the listed ones (the report's names, compared without regard to case).
bool Em(const std::string &prCampo, std::initializer_list<const char *> prLista) {
    return InString(prCampo, prLista, false, true);
}

//! The relief share of a base over a revenue, in percent (0 without revenue).
Currency PercentualPBMAjustado(Currency prBase, Currency prFaturamento) {
    // A zero revenue would be the divisor below, so it is answered first, with zero.
    if (prFaturamento.IsZero())
        return Currency();
    // Multiplying before dividing keeps the precision until the single rounding: a base of 250
    // over a revenue of 1000 gives 25.00, and 1 over 3 gives 33.33.
    return RoundTo(prBase * Cem / prFaturamento, 2, RoundingMode::HalfAwayFromZero);
}

//! The row's columns and the conditions several texts share.
struct Linha {
    // Borrowed from the report manager and not released here. The accessors read whatever row the
    // dataset stands on, so the caller must position it first.
    TClientDataSet *d;
    int ref;
    Currency C(std::string_view n) const { return d->FieldByName(n).AsCurrency(); }
    bool B(std::string_view n) const { return d->FieldByName(n).AsBoolean(); }
    int I(std::string_view n) const { return d->FieldByName(n).AsInteger(); }
    // Option 2 holds for every reference, option 1 only from the starting reference on. With a
    // start of 201908, reference 201907 gives false and 201908 gives true; under option 1 a start
    // of zero gives false.
    bool Dctf() const {
        const int opcao = I("bdopcaoesocial"), inicio = I("bdrefinidctfweb");
        return (opcao == 1 && inicio > 0 && ref >= inicio) || opcao == 2;
    }
    // The text for a cell whose base is zero: "0,00" when the row takes part in AC with a
    // percentage at or beyond either end (0 or less, 100 or more), and blank for a share in
    // between or a row that takes no part.
    std::string Z0() const {
        const Currency p = C("BDPERCAC");
        return B("BDPARTICIPAAC") && (p <= Currency() || p >= Cem) ? "0,00" : "";
    }
    // Does not test BDPARTICIPAAC itself; the texts that use this sum check the flag before they
    // print it.
    Currency SomaAcInv() const {
        return C("BDVALACCOLINV") + C("BDVALACPROINV") + C("BDVALACAUTINV") + C("BDVALACRATINV") +
               C("BDVALACRATAPOINV");
    }
    Currency SomaTi() const {
        return C("BDVALCOL_PAT_AC") + C("BDVALPRO_PAT_AC") + C("BDVALAUT_PAT_AC") + C("BDVALRATAPO_PAT_AC") +
               C("BDVALRAT_PAT_AC");
    }
    // Unlike the two sums above, this one carries its own conditions: it is zero without
    // participation or with a percentage of zero or less. The single category amounts likewise
    // print "0,00" for such a percentage, so the total agrees with them.
    Currency SomaAc() const {
        if (!B("BDPARTICIPAAC") || C("BDPERCAC") <= Currency())
            return Currency();
        return C("BDVALACCOL") + C("BDVALACPRO") + C("BDVALACAUT") + C("BDVALACRATAPO") + C("BDVALACRAT");
    }
};

//! The thirteen other entities: their rates and their net amounts, in the same order.
const char *const EntidadesTaxa[] = {"bdsaledu", "bdincra",   "bdsenai", "bdsesi", "bdsenac", "bdsesc",   "bdsebrae",
                                     "bddpc",    "bdfunaero", "bdsenar", "bdsest", "bdsenat", "bdsescoop"};
// Paired with EntidadesTaxa by index, because the rate lookup in GetDadoGps tests the net amount
// at the same position. An entity must be added, removed or moved in both arrays together.
const char *const EntidadesLiq[] = {"bdliqsaledu", "bdliqincra",  "bdliqsenai",  "bdliqsesi",    "bdliqsenac",
                                    "bdliqsesc",   "bdliqsebrae", "bdliqdpc",    "bdliqfunaero", "bdliqsenar",
                                    "bdliqsest",   "bdliqsenat",  "bdliqsescoop"};

//! The texts of the concomitant-activity categories (rows 61 to 84), or nothing when the column is none.
std::optional<std::string> CategoriaAC(const Linha &l, const std::string &c) {
    // All members but the last are column names. perc, inv, basePat and pat are the names the
    // report may ask for; base, valor and taxa are only read to work out the answer. quatro
    // selects four decimals for the rate.
    struct Cat {
        const char *base, *valor, *inv, *perc, *basePat, *pat, *taxa;
        bool quatro;
    };
    static const Cat cats[] = {
        {"BDBASECALCAC_COL", "BDVALACCOL", "BDVALACCOLINV", "BDPERCACCOL", "BDBASEPATCOL_AC", "BDPERCACPATCOL",
         "BDPERCFUN", false},
        {"BDBASECALCAC_PRO", "BDVALACPRO", "BDVALACPROINV", "BDPERCACPRO", "BDBASEPATPRO_AC", "BDPERCACPATPRO",
         "BDPERCPRO", false},
        {"BDBASECALCAC_AUT", "BDVALACAUT", "BDVALACAUTINV", "BDPERCACAUT", "BDBASEPATAUT_AC", "BDPERCACPATAUT",
         "BDPERCAUT", false},
        {"BDBASECALCAC_RAT", "BDVALACRAT", "BDVALACRATINV", "BDPERCACRAT", "BDBASEPATRAT_AC", "BDPERCACPATRAT",
         "BDPERCRAT", true},
        {"BDBASECALCAC_RATAPO", "BDVALACRATAPO", "BDVALACRATAPOINV", "BDPERCACRATAPO", "BDBASEPATRATAPO_AC",
         "BDPERCACPATRATAPO", "BDPERCRATAPO", false},
    };
    for (const Cat &k : cats) {
        // Finds which of the category's four columns was asked for; 0 means none of them, and the
        // search goes on to the next category.
        const int qual = SameText(c, k.perc)      ? 1
                         : SameText(c, k.inv)     ? 2
                         : SameText(c, k.basePat) ? 3
                         : SameText(c, k.pat)     ? 4
                                                  : 0;
        if (qual == 0)
            continue;
        // An empty string is an answer and ends the search in GetDadoGps, while nullopt at the end
        // lets it try the remaining columns.
        if (!l.B("BDPARTICIPAAC"))
            return "";
        const Currency base = l.C(k.base), perc = l.C("BDPERCAC");
        switch (qual) {
        case 1:
            // The percentage printed is the row's common BDPERCAC. The category's own name only
            // selects the base that decides whether anything is shown.
            return base.IsZero() ? "" : fmt(perc) + "%";
        case 2:
            return base.IsZero() ? "" : "(" + fmt(l.C(k.inv)) + ")";
        case 3:
            return base.IsZero() ? "" : fmt(l.C(k.basePat));
        default: {
            const Currency valor = l.C(k.valor);
            // Must come before the blank cases below, which would swallow it: a base of 500 with a
            // percentage of 0 or 100 and no amount prints "0,00%" instead of nothing.
            if ((perc <= Currency() || perc >= Cem) && valor.IsZero() && !base.IsZero())
                return "0,00%";
            // The first two categories accept any percentage other than zero, the other three only
            // a positive one. With -5 and an amount present, the COL and PRO rates still print and
            // the AUT rate stays blank.
            const bool estrito = std::string_view(k.perc) != "BDPERCACCOL" && std::string_view(k.perc) != "BDPERCACPRO";
            const bool temPerc = estrito ? perc > Currency() : !perc.IsZero();
            if (!temPerc || base.IsZero() || valor.IsZero())
                return "";
            const Currency taxa = l.C(k.taxa);
            // For these two rates a value of zero or less leaves the cell blank; the other rates
            // are printed as they stand, zero included.
            if ((SameText(k.taxa, "BDPERCRAT") || SameText(k.taxa, "BDPERCRATAPO")) && taxa <= Currency())
                return "";
            return (k.quatro ? fmt4(taxa) : fmt(taxa)) + "%";
        }
        }
    }
    return std::nullopt;
}

} // namespace uRelEspelhoResumoFolhaGPSTextos

// Tells whether the AC texts apply to a company filter and a tomador. Answers are kept in
// wCacheAtivConcomitante as "KEY=True" or "KEY=False", so the database is asked once for each pair
// of filter and tomador while the entry remains.
bool TRelEspelhoResumoFolhaMgr::DeveApresentarAC(const std::string &prWhereEmp, int prTomador) {
    const std::string chave = UpperCase(Trim(prWhereEmp)) + "." + std::to_string(prTomador);
    // The "=" is part of the comparison, so a key ending in ".1" cannot match an entry for ".12".
    // The size test comes first and guarantees that the entry has a character after the key.
    for (const std::string &e : wCacheAtivConcomitante)
        if (e.size() > chave.size() && e.compare(0, chave.size() + 1, chave + "=") == 0)
            return e.substr(chave.size() + 1) == "True";
    // The query gets this local component as its owner and has no delete of its own, so its
    // release rests on that ownership.
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    q->SetCompentencia(std::atoi(fRef.c_str()));
    bool resposta = false;
    // Without a tomador the company's classification decides. With one, the tomador's own settings
    // at the reference decide.
    if (prTomador < 1) {
        // The filter is appended straight after a condition, so it must be empty or begin with
        // "and", and it may use the alias EMP, which both queries declare.
        q->CommandText("select first 1 X.BDCODCLATRI from VW_QRHF_BASE_TEMPESOCIAL X left join TEMPRESAS EMP on "
                       "(EMP.BDCODEMP = X.BDCODEMP) where X.BDCODCLATRI = 3 " +
                       prWhereEmp);
        q->First();
        // One matching row is enough; its contents are not read.
        resposta = !q->Eof();
    } else {
        // The descending order with "first 1" picks the newest settings not later than the
        // report's reference: with rows for 202301 and 202306 and a reference of 202304, the
        // 202301 row is used.
        q->CommandText("select first 1 x.bdcodcentro, x.bdcodtpcc, x.bdrefcusto, x.bdanexoiii, x.bdanexoiv from "
                       "QRH_BASE_TCUSTOM_GPS x where x.BDCODTPCC = " +
                       std::to_string(prTomador) + " and x.bdrefcusto <= " + fRef + " and " +
                       "BDCODCENTRO = (select BDCODCENTRO from VW_TEMPRESAS_REF EMP where BDCODCENTRO is not null " +
                       prWhereEmp + ")" + "order by x.bdrefcusto desc ");
        q->First();
        // Both annex flags must be set on that row. The end-of-data test stands first so that no
        // field is read from an empty result.
        resposta = !q->Eof() && q->FieldByName("bdanexoiii").AsBoolean() && q->FieldByName("bdanexoiv").AsBoolean();
    }
    // A negative answer is stored as well, so companies without AC do not repeat the query for
    // every cell.
    wCacheAtivConcomitante.push_back(chave + "=" + (resposta ? "True" : "False"));
    return resposta;
}

// Picks the dataset from prDados, then tries the column names from top to bottom, ignoring case,
// and returns at the first match. A name without a rule of its own reaches the generic text lookup
// at the end.
std::string TRelEspelhoResumoFolhaMgr::GetDadoGps(int prDados, const std::string &prCampo) {
    using namespace uRelEspelhoResumoFolhaGPSTextos;
    TClientDataSet *d = nullptr;
    if (prDados == 0)
        d = fEmissao > 0 ? FGPSCC : FGPSAgrupada;
    else if (prDados == 1)
        d = FGPSTomador;
    else if (prDados == 2)
        d = FGPS150;
    else if (prDados == 3)
        d = FGPSAgrupada;
    // Covers both a prDados outside 0 to 3 and a dataset pointer that is not set; either way the
    // cell stays blank.
    if (!d)
        return "";
    const Linha l{d, std::atoi(fRef.c_str())};
    const std::string &c = prCampo;
    // Built only when a text needs it. For the list "3,5" with branches included it gives " and
    // ((emp.bdcodemp in (3,5)) or (emp.bdcodmatriz in (3,5)))". The leading "and" is what
    // DeveApresentarAC expects.
    auto fWhereEmp = [&]() -> std::string {
        if (fEmpresas2.empty())
            return "";
        return " and ((emp.bdcodemp in (" + fEmpresas2 + "))" +
               (FPuxaFiliais ? " or (emp.bdcodmatriz in (" + fEmpresas2 + "))" : "") + ")";
    };
    // Blank for zero, where plain fmt would print a formatted zero. Which of the two a column uses
    // decides whether an empty cell or "0,00" appears.
    auto nz = [&](const char *n) { return l.C(n).IsZero() ? std::string() : fmt(l.C(n)); };
    if (SameText(c, "BDREFPAGTC")) {
        // The presence of the column is tested before it is read by name, and the text belongs to
        // the complementary payroll only.
        if (d->FindField("BDREFPAGTC") < 0 || fTipoFolha != TTipoComboCalc::ccFolhaComplementar)
            return "";
        const std::string v = std::to_string(l.I("BDREFPAGTC"));
        // The number is split as year and month: 202403 becomes "- Referência 03/2024 ". Values of
        // fewer than six digits, such as 0, give nothing and keep substr within the string.
        return v.size() < 6 ? "" : "- Referência " + v.substr(4) + "/" + v.substr(0, 4) + " ";
    }
    if (SameText(c, "dctfweb"))
        return l.Dctf() ? "SIM" : "NÃO";
    if (SameText(c, "descrição_compensação"))
        return l.Dctf() ? "Valor para  reembolso - >" : "Valor a compensar para mês seguinte - >";
    // The conditional chooses between two whole sentences: salário família and maternidade under
    // DCTFWeb, otherwise notas fiscais, dedução and compensação.
    if (SameText(c, "bddescreembolso"))
        return l.Dctf() ? fmt(l.C("BDVALACOMPENSARSF")) + " (Salário família) + " + fmt(l.C("BDVALACOMPENSARSM")) +
                              " (Salário maternidade)"
                        : fmt(l.C("BDVALACOMPENSARNF")) + " (Notas fiscais) + " + fmt(l.C("BDVALACOMPENSARDED")) +
                              " (Dedução GPS) + " + fmt(l.C("BDVALACOMPENSARCOMP")) + " (Compensação)";
    if (SameText(c, "bdpercratapli")) {
        // Blank only when both RAT rates are zero or less, or the FAP is negative; a FAP of zero
        // is still printed.
        if ((l.C("bdpercrat") <= Currency() && l.C("bdpercratcad") <= Currency()) || l.C("bdpercfapcad") < Currency())
            return "";
        // The result after the equals sign is the stored bdpercrat. The product is not computed
        // here, so the text shows what the row holds even if the factors do not multiply to it.
        return fmt4(l.C("bdpercratcad")) + "% (CNAE) * " + fmt4(l.C("bdpercfapcad")) +
               "% (FAP) = " + fmt4(l.C("bdpercrat")) + "% (RAT)";
    }
    if (SameText(c, "BDTIPOFC")) {
        if (l.I("BDTIPOFC") <= 0)
            return "";
        // The description is read from the database at each request for this column; an unknown
        // type leaves the text blank.
        TComponent dono(nullptr);
        auto *q = new TSQLMGR(&dono);
        q->CommandText("select * from QRH_BASE_TTIPOFOLHACOMP where BDCODTIPOFC = " + std::to_string(l.I("BDTIPOFC")));
        q->First();
        return q->Eof() ? "" : "Tipo: " + q->FieldByName("BDDESCRICAO").AsString() + " ";
    }
    if (SameText(c, "bdGPSSEFIP"))
        return l.I("BDGPSSEFIP") == 1 ? "1" : "0";
    if (SameText(c, "bdIMPLIQ"))
        return l.B("bdIMPLIQ") ? "1" : "";
    // With a gross of 1000, 200 for the insured and 50 for other entities, the employer's net is
    // 750. The next text spells out the same subtraction, so the two must change together.
    if (SameText(c, "bdvalorliqgpspatronal"))
        return fmt(l.C("bdvalorbruto") - l.C("bdtotseg") - l.C("BDVALOUTENTIDADES"));
    if (SameText(c, "bddescliqgpspatronal")) {
        std::string t = fmt(l.C("bdvalorbruto")) + " (Bruto)";
        if (!l.C("bdtotseg").IsZero())
            t += " - " + fmt(l.C("bdtotseg")) + " (Segurados)";
        if (!l.C("BDVALOUTENTIDADES").IsZero())
            t += " - " + fmt(l.C("BDVALOUTENTIDADES")) + " (Terceiro outros)";
        return t;
    }
    if (SameText(c, "bddescaccontabil"))
        return l.B("BDPARTICIPAAC") ? fmt(l.SomaAcInv()) : "";
    if (SameText(c, "BDPARTICIPAAC"))
        return l.B("BDPARTICIPAAC") ? "SIM" : "";
    if (SameText(c, "BDPARTICIPAPBM"))
        return l.B("BDPARTICIPAPBM") ? "SIM" : "";
    if (SameText(c, "bdvalorliquidogps"))
        return fmt(l.C("bdvalorliquido") + l.C("BDVALOUTENTIDADES"));
    // Spells out the net amount as the gross followed by its deductions.
    if (SameText(c, "bddescliquidogps")) {
        std::string t = fmt(l.C("bdvalorbruto")) + " (Bruto)";
        // Adds a deduction only when its amount is not zero, which keeps the sentence short.
        auto menos = [&](const char *n, const char *rotulo) {
            if (!l.C(n).IsZero())
                t += " - " + fmt(l.C(n)) + rotulo;
        };
        // This and the relief below depend on the participation flags and not on the amounts, so a
        // participating row shows them even at zero.
        if (l.B("BDPARTICIPAAC"))
            t += " - " + fmt(l.SomaAcInv()) + " (ACc)";
        if (l.B("BDPARTICIPAPBM"))
            t += " - " + fmt(l.C("BDVALPBM")) + " (Desoneração)";
        menos("bddescnotas", " (Nota fiscal)");
        // bddescdedgps is labelled as maternity pay under DCTFWeb and as a general deduction
        // otherwise. The compensation and the undue amounts appear only in the second case.
        if (l.Dctf()) {
            menos("bddescsalfam", " (Salário família)");
            menos("bddesccovid19", " (Covid-19)");
            menos("bddescdedgps", " (Salário maternidade)");
        } else {
            menos("bddescdedgps", " (Dedução)");
            menos("bddescsalfam", " (Salário família)");
            menos("bddesccovid19", " (Covid-19)");
            menos("bdtotdesccomp", " (Compensação)");
            // The two undue amounts are merged and added back with a plus sign; if they add up to
            // zero the term is left out.
            const Currency indevido = l.C("bdvalindevido") + l.C("bdvalindevidosf");
            if (!indevido.IsZero())
                t += " + " + fmt(indevido) + " (Indevido)";
        }
        return t;
    }
    if (SameText(c, "BDBASECALCPBM"))
        return nz("BDBASECALCPBM");
    if (SameText(c, "BDDESCCALCPBM_ANT")) {
        std::string t = fmt(l.C("BDPERCPBM")) + "% (" + fmt(l.C("BDBASEPBM")) + " / " + fmt(l.C("BDFATPBM")) + ") de " +
                        fmt(l.C("BDBASECALCPBM"));
        // Only a positive amount is shown here, whereas BDDESCCALCPBM2 shows any amount other than
        // zero, provided the row takes part in the relief.
        if (l.C("BDVALREONERACAO") > Currency())
            t += " - " + fmt(l.C("BDVALREONERACAO")) + " (Reoneração)";
        return t;
    }
    if (SameText(c, "BDDESCCALCPBM13R_ANT"))
        return fmt(l.C("BDPERCPBMR")) + "% de " + fmt(l.C("BDVALBASEPBMCOL13R"));
    if (SameText(c, "BDVALPBMCOL13R_ANT"))
        return fmt(l.C("BDVALPBMCOL13R"));
    if (SameText(c, "BDDESCCALCPBM"))
        return l.B("BDPARTICIPAPBM")
                   ? fmt(l.C("BDPERCPBM")) + "% (" + fmt(l.C("BDBASEPBM")) + " / " + fmt(l.C("BDFATPBM")) + ")"
                   : "";
    if (SameText(c, "BDDESCCALCPBM2")) {
        if (l.C("BDVALPBM").IsZero())
            return "";
        // Both sums are the ones printed on their own as bdVALOR_TOT_PBMI and bdVALOR_TOT_PBMC; a
        // change to one place must be made in the other, or the explanation no longer matches the
        // totals.
        std::string t = fmt(l.C("BDBASECALCPBMCOL") + l.C("BDVALBASEPBMCOL13R") + l.C("BDBASECALCPBMPRO") +
                            l.C("BDBASECALCPBMAUT")) +
                        " (CPP integral) - " +
                        fmt(l.C("BDVALPBMCOLINV") + l.C("BDVALPBMPROINV") + l.C("BDVALPBMAUTINV")) + " (Oneração) ";
        if (l.B("BDPARTICIPAPBM") && !l.C("BDVALREONERACAO").IsZero())
            t += " - " + fmt(l.C("BDVALREONERACAO")) + " (Reoneração)";
        return t;
    }
    // The remaining share is worked out from the stored percentage: 30 prints "100% - 30,00% =
    // 70,00%".
    if (SameText(c, "BDDESCCALCPBM3"))
        return l.B("BDPARTICIPAPBM")
                   ? "eSocial (S-1280) = 100% - " + fmt(l.C("BDPERCPBM")) + "% = " + fmt(Cem - l.C("BDPERCPBM")) + "%"
                   : "";
    if (SameText(c, "bdDescCALCPBM13R")) {
        // A zero base means 100 percent here, which the helper would return as 0. Otherwise a base
        // of 300 over a revenue of 1200 gives 25,00.
        const std::string s =
            l.C("BDBASEPBM13R").IsZero() ? "100" : fmt(PercentualPBMAjustado(l.C("BDBASEPBM13R"), l.C("BDFATPBM13R")));
        return s + "% (" + fmt(l.C("BDBASEPBM13R")) + " / " + fmt(l.C("BDFATPBM13R")) + ") de " +
               fmt(l.C("BDBASECALCPBM13R"));
    }
    if (SameText(c, "bdDESCCALCAC"))
        return l.B("BDPARTICIPAAC") ? fmt(l.C("BDPERCAC")) + "% (" + fmt(l.C("BDRECEITA2AC")) + " / " +
                                          fmt(l.C("BDRECEITA1AC") + l.C("BDRECEITA2AC")) + ")"
                                    : "";
    if (SameText(c, "bdDESCCALCAC3"))
        return l.B("BDPARTICIPAAC") ? "eSocial (S-1280) = " + fmt(l.C("BDPERCAC")) + "%" : "";
    if (Em(c, {"BDVALCOL_PAT_AC", "BDVALPRO_PAT_AC", "BDVALAUT_PAT_AC", "BDVALRATAPO_PAT_AC", "BDVALRAT_PAT_AC"}))
        return nz(c.c_str());
    if (SameText(c, "bdVALOR_TOT_TI"))
        return l.SomaTi().IsZero() ? "" : fmt(l.SomaTi());
    if (SameText(c, "bdVALOR_TOT_PBMI"))
        return fmt(l.C("BDBASECALCPBMCOL") + l.C("BDBASECALCPBMPRO") + l.C("BDBASECALCPBMAUT") +
                   l.C("BDVALBASEPBMCOL13R"));
    if (SameText(c, "bdVALOR_TOT_PBMC"))
        return fmt(l.C("BDVALPBMCOLINV") + l.C("BDVALPBMPROINV") + l.C("BDVALPBMAUTINV"));
    if (SameText(c, "bdVALOR_TOT_AC"))
        return fmt(l.SomaAc());
    if (SameText(c, "bdDESCCALCAC2"))
        return l.B("BDPARTICIPAAC") ? fmt(l.SomaTi()) + " (TI)" + " - " + fmt(l.SomaAc()) + " (AC)" : "";
    if (SameText(c, "bdDESCCALCAC_ANT")) {
        // A positive base settles the matter without a query. Otherwise the row's own company and
        // tomador are looked up, and the text is blank if AC does not apply to them.
        if (l.C("BDBASECALCAC") <= Currency() &&
            !DeveApresentarAC("and EMP.BDCODEMP = " + std::to_string(l.I("Codigo_Empresa")), l.I("Cod_Tomador")))
            return "";
        // The label is narrowed to RAT only when the percentage is exactly 100 and the row also
        // has a relief percentage or a base for the thirteenth salary.
        const bool soRat = l.C("BDPERCAC") == Cem && (!l.C("BDPERCPBM").IsZero() || !l.C("BDBASECALCPBM13R").IsZero());
        return fmt(l.C("BDPERCAC")) + "% (" + fmt(l.C("BDRECEITA2AC")) + " / " +
               fmt(l.C("BDRECEITA1AC") + l.C("BDRECEITA2AC")) + ") de " + fmt(l.C("BDBASECALCAC")) +
               (soRat ? " (RAT)" : " (INSS Patronal + RAT)");
    }
    if (SameText(c, "bdDESCCALCAC13R")) {
        // Asks with the report's whole company selection, not with the row's company as the
        // previous text does.
        if (!DeveApresentarAC(fWhereEmp(), l.I("Cod_Tomador")))
            return "";
        return fmt(l.C("BDPERCAC13R")) + "% (" + fmt(l.C("BDRECEITA2AC13R")) + " / " +
               fmt(l.C("BDRECEITA1AC13R") + l.C("BDRECEITA2AC13R")) + ") de " + fmt(l.C("BDBASECALCAC13R")) +
               " (INSS Patronal + RAT)";
    }
    if (SameText(c, "bdvalorfpas")) {
        Currency v = l.C("bdvalorfpas");
        // A stored total of zero or less is discarded and rebuilt from the thirteen net amounts:
        // nets of 25 and 10 with the others at zero give 35.
        if (v <= Currency()) {
            v = Currency();
            for (const char *e : EntidadesLiq)
                v += l.C(e);
        }
        return v.IsZero() ? "" : fmt(v);
    }
    // The rate follows the net amount: an entity with a rate of 2.5 but nothing to pay prints
    // "0,00%".
    for (size_t k = 0; k < std::size(EntidadesTaxa); ++k)
        if (SameText(c, EntidadesTaxa[k]))
            return l.C(EntidadesLiq[k]).IsZero() ? "0,00%" : fmt(l.C(EntidadesTaxa[k])) + "%";
    for (const char *e : EntidadesLiq)
        if (SameText(c, e))
            return fmt(l.C(c));
    if (Em(c, {"bdsegaut",     "bdsegpro",    "bdsegfun",   "bdbasefun", "bdpercfun",   "bdvalfunemp",  "bdbasepro",
               "bdpercpro",    "bdvalproemp", "bdbaseaut",  "bdpercaut", "bdvalautemp", "bdbaseratapo", "bdvalorratapo",
               "BDPERCRATAPO", "bdbaserat",   "bdbasefpas", "bdpercrat", "bdpercfpas",  "bdvalorrat"})) {
        const Currency v = l.C(c);
        if (v.IsZero())
            return "";
        // The RAT rate needs four decimals, and bdvalorratapo goes through CortaJOV at two places
        // before it is formatted.
        std::string t = SameText(c, "bdpercrat")       ? fmt4(v)
                        : SameText(c, "bdvalorratapo") ? fmt(CortaJOV(v, 2))
                                                       : fmt(v);
        // A negative rate is blanked, while negative amounts in the same list are still printed.
        if (Em(c, {"bdpercfun", "bdpercpro", "bdpercaut", "bdpercrat", "bdpercfpas", "bdpercratapo"}))
            t = v <= Currency() ? "" : t + "%";
        return t;
    }
    if (SameText(c, "bdtotseg"))
        return fmt(l.C("BDTOTSEG"));
    if (SameText(c, "bdvalacompensar"))
        return fmt(l.C("BDVALACOMPENSAR") + l.C("BDVALREEMBOLSO"));
    // These columns print zero as an amount, unlike the list above, which leaves it blank.
    if (Em(c,
           {"bdnfcoop",          "BDVALORBRUTO",        "BDVALOUTENTIDADES",  "bdvalornotas",      "bdsalmaternidade",
            "bdsalfam",          "bdcovid19",           "bdtotcompensacao",   "BDVALPBM13R",       "BDVALREEMBOLSO",
            "BDVALACOMPENSARNF", "BDVALACOMPENSARCOMP", "BDVALACOMPENSARDED", "BDVALACOMPENSARSF", "BDVALACOMPENSARSM",
            "BDVALINDEVIDO",     "BDVALINDEVIDOSF",     "BDTOTINDEVIDO",      "BDVALAC13R",        "BDBASECALCAC",
            "BDBASECALCAC13R"}))
        return fmt(l.C(c));
    if (SameText(c, "bdvalpbm"))
        return l.C("BDVALPBM").IsZero() ? "" : fmt(l.C("BDVALPBM")) + " (Desoneração)";
    if (SameText(c, "BDVALPBMANTIGO"))
        return l.C("BDVALPBM").IsZero() ? "" : fmt(l.C("BDVALPBM") - l.C("BDVALPBMCOL13R"));
    if (SameText(c, "bdvalac"))
        return nz("BDVALAC");
    struct Par {
        const char *valor, *base;
    };
    for (const Par &p : {Par{"BDVALPBMCOLINV", "BDBASECALCPBMINTCOL"}, Par{"BDVALPBMPROINV", "BDBASECALCPBMINTPRO"},
                         Par{"BDVALPBMAUTINV", "BDBASECALCPBMINTAUT"}})
        if (SameText(c, p.valor))
            return l.C(p.base).IsZero() ? l.Z0() : fmt(l.C(p.valor));
    // Three outcomes: blank without a base, "0,00" when the percentage is zero or less, and
    // otherwise the stored amount.
    for (const Par &p : {Par{"BDVALACCOL", "BDBASECALCAC_COL"}, Par{"BDVALACPRO", "BDBASECALCAC_PRO"},
                         Par{"BDVALACAUT", "BDBASECALCAC_AUT"}, Par{"BDVALACRAT", "BDBASECALCAC_RAT"},
                         Par{"BDVALACRATAPO", "BDBASECALCAC_RATAPO"}})
        if (SameText(c, p.valor))
            return l.C(p.base).IsZero() ? "" : l.C("BDPERCAC") <= Currency() ? "0,00" : fmt(l.C(p.valor));
    if (Em(c, {"BDVALPBMCOL", "BDVALPBMPRO", "BDVALPBMAUT", "BDBASECALCPBMCOL", "BDBASECALCPBMPRO", "BDBASECALCPBMAUT",
               "BDPERCAC", "BDPERCAC13R", "BDBASECALCPBMINTCOL", "BDBASECALCPBMINTPRO", "BDBASECALCPBMINTAUT"}))
        return l.C(c).IsZero() ? l.Z0() : fmt(l.C(c));
    // The name the report asks for differs from the dataset's column here and in the next text, so
    // neither can be read through prCampo.
    if (SameText(c, "BDBASECALCPBMINTCOL13"))
        return nz("BDVALBASEPBMINTCOL13R");
    if (SameText(c, "BDBASECALCPBMCOL13"))
        return nz("BDVALBASEPBMCOL13R");
    if (Em(c,
           {"BDBASECOLDESONERADO", "bdbaseautdesonerado", "bdbaseprodesonerado", "BDBASECOLONERADO", "BDBASEAUTONERADO",
            "BDBASEPROONERADO", "BDVALREONERACAOCOL", "BDVALREONERACAOAUT", "BDVALREONERACAOPRO"}))
        return nz(c.c_str());
    if (SameText(c, "bdVALOR_TOT_REONERACAO"))
        return nz("BDVALREONERACAO");
    if (SameText(c, "BDPERCREONERACAO"))
        return l.C(c) > Currency() ? fmt(l.C(c)) + "%" : "";
    if (Em(c,
           {"BDBASECALCAC_COL", "BDBASECALCAC_PRO", "BDBASECALCAC_AUT", "BDBASECALCAC_RAT", "BDBASECALCAC_RATAPO"})) {
        // A base that exists is printed as "0,00" while the percentage is zero or less, in line
        // with the AC amounts above.
        if (l.C(c).IsZero())
            return "";
        return l.C("BDPERCAC") <= Currency() ? "0,00" : fmt(l.C(c));
    }
    for (const auto &[rotulo, valor, base] : {std::tuple{"BDVALPBMCOL_E", "BDVALPBMCOL", "BDBASECALCPBMCOL"},
                                              std::tuple{"BDVALPBMPRO_E", "BDVALPBMPRO", "BDBASECALCPBMPRO"},
                                              std::tuple{"BDVALPBMAUT_E", "BDVALPBMAUT", "BDBASECALCPBMAUT"}})
        if (SameText(c, rotulo))
            return !l.C("BDVALPBM").IsZero() && !l.C(valor).IsZero() ? fmt(l.C(base) - l.C(valor)) + "%" : "";
    // A blank text from a category also ends the search; only nullopt goes on.
    if (const auto t = CategoriaAC(l, c))
        return *t;
    if (SameText(c, "BDPERCPBMPATCOL13"))
        return l.C("BDVALBASEPBMINTCOL13R").IsZero() ? l.Z0() : fmt(l.C("BDPERCFUN")) + "%";
    for (const auto &[rotulo, base, taxa] : {std::tuple{"BDPERCPBMPATCOL", "BDBASECALCPBMINTCOL", "BDPERCFUN"},
                                             std::tuple{"BDPERCPBMPATPRO", "BDBASECALCPBMINTPRO", "BDPERCPRO"},
                                             std::tuple{"BDPERCPBMPATAUT", "BDBASECALCPBMINTAUT", "BDPERCAUT"}})
        if (SameText(c, rotulo))
            return l.C(base).IsZero() ? l.Z0() : fmt(l.C(taxa)) + "%";
    if (SameText(c, "BDPERCPBM"))
        return l.C("BDVALPBM").IsZero() ? "" : fmt(l.C("BDPERCPBM")) + "%";
    // With relief in the row this is the complement, so 30 gives "70,00%". Without it, a row in AC
    // with a percentage at either end shows "0,00%" and the rest stay blank.
    if (SameText(c, "BDPERCPBMINV")) {
        if (!l.C("BDVALPBM").IsZero())
            return fmt(Cem - l.C("BDPERCPBM")) + "%";
        const Currency p = l.C("BDPERCAC");
        return l.B("BDPARTICIPAAC") && (p <= Currency() || p >= Cem) ? "0,00%" : "";
    }
    if (SameText(c, "BDPERCACINV"))
        return l.C("BDVALAC").IsZero() ? "" : fmt(Cem - l.C("BDPERCAC")) + "%";
    for (const auto &[rotulo, base] :
         {std::pair{"BDPERCPBMCOL", "BDBASECALCPBMCOL"}, std::pair{"BDPERCPBMPRO", "BDBASECALCPBMPRO"},
          std::pair{"BDPERCPBMAUT", "BDBASECALCPBMAUT"}})
        if (SameText(c, rotulo)) {
            if (l.C("BDVALPBM").IsZero() || l.C(base).IsZero())
                return "";
            // Tested before the division: a missing base stands for full relief here, while the
            // helper would give zero.
            if (l.B("BDDESONTOMAEMP") || l.C("BDBASEPBM").IsZero())
                return "100%";
            return fmt(PercentualPBMAjustado(l.C("BDBASEPBM"), l.C("BDFATPBM")));
        }
    if (SameText(c, "BDVALACINV")) {
        // The bases only decide whether the text appears; the amount printed is the sum of the
        // inverse AC amounts.
        const Currency bases = l.C("BDBASECALCAC_COL") + l.C("BDBASECALCAC_PRO") + l.C("BDBASECALCAC_AUT") +
                               l.C("BDBASECALCAC_RAT") + l.C("BDBASECALCAC_RATAPO");
        return l.B("BDPARTICIPAAC") && !bases.IsZero() ? fmt(l.SomaAcInv()) + " (ACc)" : "";
    }
    if (SameText(c, "BDAPLICAREONERACAO"))
        return l.B("BDPARTICIPAPBM") && !l.C("BDVALREONERACAO").IsZero() ? "SIM" : "";
    if (SameText(c, "BDDESCBASEONERADA"))
        return fmt(Cem - l.C("BDPERCPBM")) + "% Onerada";
    if (SameText(c, "BDDESCBASEDESONERADA"))
        return fmt(l.C("BDPERCPBM")) + "% Desonerada";
    const int i = d->FindField(c);
    // Only text columns pass through unformatted. A number or date without a rule above comes out
    // blank, so a new column of that kind needs its own branch.
    if (i < 0 || d->Fields(i).DataType() != VarType::Text)
        return "";
    std::string t = d->Fields(i).AsString();
    // An accumulation note with nothing but its heading and semicolons, such as "GPS Acumulada
    // ->;", counts as empty.
    if (SameText(c, "bddescacu") &&
        Trim(TString_JOV::GetStrTran(TString_JOV::GetStrTran(t, "GPS Acumulada ->", ""), ";", "")).empty())
        return "";
    return t;
}

// Chooses its dataset by prDados as GetDadoGps does, but answers only the columns named here;
// there is no generic lookup, and other names give a blank.
std::string TRelEspelhoResumoFolhaMgr::GetDadoSimplesDomestica(int prDados, const std::string &prCampo) {
    using namespace uRelEspelhoResumoFolhaGPSTextos;
    TClientDataSet *d = nullptr;
    if (prDados == 0)
        d = fEmissao > 0 ? FSNDomCC : FSimplesDomestica;
    else if (prDados == 1)
        d = FSNDomTomador;
    else if (prDados == 2)
        d = FSNDom150;
    else if (prDados == 3)
        d = FSimplesDomestica;
    if (!d)
        return "";
    auto v = [&](const char *n) { return d->FieldByName(n).AsCurrency(); };
    const std::string &c = prCampo;
    if (Em(c, {"bdINSSSEG", "bdIRRF", "bdBASEINSSIP", "bdPERCINSSIP", "bdVALINSSIP", "bdBASEFGTS", "bdPERCFGTS",
               "bdVALFGTS", "bdBASERAT", "bdPERCRAT", "bdVALRAT", "bdBASEINDCOMP", "bdPERCINDCOMP", "bdVALINDCOMP",
               "bdVALSF"})) {
        const Currency x = d->FieldByName(c).AsCurrency();
        std::string t = x.IsZero() ? "" : fmt(x);
        // Only the four rates get a percent sign, and a negative rate is blanked. The empty test
        // keeps a lone "%" from appearing for zero.
        if (Em(c, {"bdPERCINSSIP", "bdPERCFGTS", "bdPERCRAT", "bdPERCINDCOMP"}) && !t.empty())
            t = x <= Currency() ? "" : t + "%";
        return t;
    }
    if (SameText(c, "bdTOTALDOM"))
        return fmt(v("bdTOTALDOM"));
    // Builds the sum behind the total: 100 for Seg, 80 for FGTS and 30 for SF give "100,00 (Seg) +
    // 80,00 (FGTS) - 30,00 (SF)". Parts of zero or less are left out.
    if (SameText(c, "bdDESCTOTALDOM")) {
        std::string t;
        for (const auto &[n, rotulo] :
             {std::pair{"bdINSSSEG", " (Seg)"}, std::pair{"bdIRRF", " (IRRF)"}, std::pair{"bdVALINSSIP", " (CPP)"},
              std::pair{"bdVALFGTS", " (FGTS)"}, std::pair{"bdVALRAT", " (RAT)"}, std::pair{"bdVALINDCOMP", " (IC)"},
              std::pair{"bdSFDEDUZIR", " (SF)"}})
            if (v(n) > Currency()) {
                // The first part gets no sign, whichever it is. The string_view makes this a
                // comparison of contents; two plain char pointers would be compared by address.
                if (!t.empty())
                    t += std::string_view(n) == "bdSFDEDUZIR" ? " - " : " + ";
                t += fmt(v(n)) + rotulo;
            }
        return t;
    }
    if (SameText(c, "bdSFCOMPENSAR"))
        return fmt(v("bdSFCOMPENSAR"));
    if (UpperCase(c) == "BDDESCREEMBOLSO")
        return fmt(v("BDSFCOMPENSAR")) + " (Salário família) ";
    return "";
}

} // namespace folha
