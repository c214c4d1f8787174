/*
 * Turns bases that were already grouped elsewhere into the display rows of seven lists.
 * SetListaObj takes the objects by position, keeps plain pointers to them and runs the section
 * builders in the order in which the rows should appear. The builders append through Linha, which
 * writes headings, totals and extra lines, and through Itens, which writes the pay items; the
 * termination fines are pushed directly. Visao later converts a finished list into a styled grid.
 * The owner screen stays disabled from a successful load until FormClose, which also empties the
 * lists.
 */
#include "screens/consultations/uConsultaBases.h"

#include "foundation/uString_JOV.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <any>

namespace folha {

namespace {

constexpr int Azul = 0xFF0000, Vermelho = 255, Preto = 0;
constexpr TVerbaIncidencia I1 = TVerbaIncidencia::viFolha_Normal, I2 = TVerbaIncidencia::viFerias,
                           I3 = TVerbaIncidencia::vi13_Salario;

// The cast matches the exact pointer type stored in the element, so a pointer to const or to a
// derived class does not match. A short list, an empty element and another type all give null,
// which is how the optional objects are left out.
template <class T> T *Na(const TListaObj &l, size_t i) {
    if (i >= l.size() || !l[i].has_value())
        return nullptr;
    if (const auto p = std::any_cast<T *>(&l[i]))
        return *p;
    return nullptr;
}

std::string Valor(Currency v) { return TString_JOV::GetMascara(v, 12, 2); }
std::string Percentual(Currency p) { return Trim(TString_JOV::GetMascara(p, 12, 2)) + "%"; }

Currency ValorDe(TListBases *l, TTipoBase t, TVerbaIncidencia i) {
    TBase *b = l ? l->fGetBase(t) : nullptr;
    return b ? b->fValorBase(i) : Currency();
}
// A missing list, or a list without this base, counts as zero, so the totals can add the optional
// lists without testing them first.
Currency TodasDe(TListBases *l, TTipoBase t) {
    TBase *b = l ? l->fGetBase(t) : nullptr;
    return b ? b->fValorBase() : Currency();
}

} // namespace

TfrConsultaBases::TfrConsultaBases(TComponent *prOwner) : TTela(prOwner) { Caption = "Consulta de Bases"; }

// The builders append to whatever the lists already hold, so a second load needs FormClose in
// between or the rows appear twice. The objects are not copied and must stay alive while the
// builders run.
void TfrConsultaBases::SetListaObj(const TListaObj &prListaObj) {
    FListaObj = prListaObj;
    FListBases = Na<TListBases>(prListaObj, 0);
    // The base type may arrive as an int or as the enum itself. Anything else leaves FTipoBase as
    // it was, and its initial baseNenhum ends up on the INSS tab through the default case below.
    if (prListaObj.size() > 1 && prListaObj[1].has_value()) {
        if (const auto p = std::any_cast<int>(&prListaObj[1]))
            FTipoBase = static_cast<TTipoBase>(*p);
        else if (const auto q = std::any_cast<TTipoBase>(&prListaObj[1]))
            FTipoBase = *q;
    }
    FValoresDep = Na<TValoresDep>(prListaObj, 2);
    FListBasesComp = Na<TListBases>(prListaObj, 3);
    FBaseIrOut = Na<TBaseIROutros>(prListaObj, 4);
    FListBasesMV = Na<TListBases>(prListaObj, 5);
    FBaseResc = Na<TBasesResc>(prListaObj, 6);
    FBasesAut = Na<TBasesAutonomos>(prListaObj, 7);
    FListBasesInf = Na<TListBases>(prListaObj, 8);
    // Without the calculation's own bases nothing is built and the owner stays enabled. The
    // builders depend on this test, because they dereference FListBases without checking it.
    if (!FListBases)
        return;
    using B = TTipoBase;
    // The order of these calls is the order of the rows. OutrasInformacoes comes after Total
    // because its amounts are informative and are not part of that total.
    Normal(lvINSS, B::baseINSS, "INSS", "FOLHA NORMAL");
    FeriasOu13(lvINSS, B::baseINSS, "INSS", I2, "FÉRIAS");
    FeriasOu13(lvINSS, B::baseINSS, "INSS", I3, "13º SALÁRIO");
    Total(lvINSS, B::baseINSS, "INSS");
    OutrasInformacoes(lvINSS, B::baseINSS, "INSS");
    Normal(lvFGTS, B::baseFGTS, "FGTS", "FOLHA NORMAL");
    FeriasOu13(lvFGTS, B::baseFGTS, "FGTS", I2, "FÉRIAS");
    FeriasOu13(lvFGTS, B::baseFGTS, "FGTS", I3, "13º SALÁRIO");
    Total(lvFGTS, B::baseFGTS, "FGTS");
    OutrasInformacoes(lvFGTS, B::baseFGTS, "FGTS");
    GRRF(lvGRRF);
    // Income tax has its own builders because dependants and other values lower its base, and
    // because the self-employed percentage applies to the earnings alone.
    NormalIR(lvIRRF);
    FeriasOu13IR(lvIRRF, I2);
    FeriasOu13IR(lvIRRF, I3);
    TotalIR(lvIRRF);
    OutrasInformacoes(lvIRRF, B::baseIRRF, "IRRF");
    Normal(lvRais, B::baseRais, "RAIS", "BASES PARA RAIS");
    Total(lvRais, B::baseRais, "RAIS");
    OutrasInformacoes(lvRais, B::baseRais, "RAIS");
    Normal(lvSalFamilia, B::baseSalFamilia, "SF", "SALÁRIO FAMÍLIA");
    Total(lvSalFamilia, B::baseSalFamilia, "SF");
    OutrasInformacoes(lvSalFamilia, B::baseSalFamilia, "SF");
    Normal(lvPIS, B::basePIS, "PIS", "BASES PARA PIS");
    Total(lvPIS, B::basePIS, "PIS");
    OutrasInformacoes(lvPIS, B::basePIS, "PIS");
    switch (FTipoBase) {
    case B::baseFGTS:
        TabAtiva = "tsFGTS";
        break;
    case B::baseIRRF:
        TabAtiva = "tsIRRF";
        break;
    case B::baseSalFamilia:
        TabAtiva = "tsSalFamilia";
        break;
    case B::baseRais:
        TabAtiva = "tsRais";
        break;
    case B::basePIS:
        TabAtiva = "tsPIS";
        break;
    case B::baseGRRF:
        TabAtiva = "tsGRRF";
        break;
    default:
        TabAtiva = "tsINSS";
        break;
    }
    if (TTela *dono = TelaDe(Owner()))
        dono->Habilitado = false;
}

// Undoes what the load did to the owner and empties the seven lists, so that a later load starts
// from nothing. The pointers taken by SetListaObj are left untouched.
void TfrConsultaBases::FormClose() {
    if (TTela *dono = TelaDe(Owner()))
        dono->Habilitado = true;
    for (Lista *l : {&lvINSS, &lvFGTS, &lvGRRF, &lvIRRF, &lvRais, &lvSalFamilia, &lvPIS})
        l->clear();
}

// Drops rows whose amount is zero unless mesmoZero is set, in which case the row appears with a
// blank amount. That serves caption rows such as "Outros descontos", whose figure comes on the row
// below.
void TfrConsultaBases::Linha(Lista &l, const std::string &verba, const std::string &descricao, Currency valor, int cor,
                             bool mesmoZero) {
    if (valor == Currency() && !mesmoZero)
        return;
    l.push_back({verba, descricao, valor == Currency() ? "" : Valor(valor), "", cor});
}

// Lists the items of one incidence, filtered by quais. Callers that need a line between earnings
// and deductions call it twice, with 0 and then 1; the others use 2, which keeps the order of the
// source list. Items that are neither an earning nor a deduction are skipped in the three modes.
void TfrConsultaBases::Itens(Lista &l, TBase *base, TVerbaIncidencia inc, int quais) {
    TListVerbasBase *v = base ? base->fGetVerbas(inc) : nullptr;
    if (!v)
        return;
    for (int i = 0; i < v->Count(); ++i) {
        const TVerbaBase &item = *v->fGet(i);
        const bool desconto = item.Provento == TVerbaProvDesc::vpdDesconto;
        const bool provento = item.Provento == TVerbaProvDesc::vpdProvento;
        if ((quais == 0 && !provento) || (quais == 1 && !desconto) || (quais == 2 && !provento && !desconto))
            continue;
        if (item.Valor == Currency())
            continue;
        const std::string codigo =
            item.Codigo == 0 ? "" : TString_JOV::GetPreencheEsquerda(std::to_string(item.Codigo), 6);
        // Deductions are stored with a positive amount and get their sign here: a deduction of
        // 50,00 is shown as -50,00. Colour -1 marks the row as a pay item, which Visao draws
        // monospaced instead of bold.
        l.push_back({codigo, item.Descricao, Valor(desconto ? -item.Valor : item.Valor), "", -1});
    }
}

// A zero percentage means that no percentage applies, not that the base is zero. With 20 percent,
// 1.000,00 becomes 200,00; without a self-employed object or with percentage 0 it stays 1.000,00.
Currency TfrConsultaBases::PercentualINSS(Currency v) const {
    return FBasesAut && FBasesAut->FPercentualINSS != Currency() ? Arredonda(v * FBasesAut->FPercentualINSS / 100, 2)
                                                                 : v;
}

Currency TfrConsultaBases::PercentualIR(Currency v) const {
    return FBasesAut && FBasesAut->FPercentualIR != Currency() ? Arredonda(v * FBasesAut->FPercentualIR / 100, 2) : v;
}

// Writes the month's section: heading, earnings, the percentage line for a self-employed worker,
// deductions, then the same section for the complementary calculation and the other employments.
// For INSS the percentage applies to the net base, so with 1.000,00 at 20 percent both the heading
// and the "Base de cálculo" line show 200,00 while the items keep their full amounts.
void TfrConsultaBases::Normal(Lista &l, TTipoBase tipo, const std::string &rotulo, const std::string &texto) {
    TBase *base = FListBases->fGetBase(tipo);
    const bool inss = tipo == TTipoBase::baseINSS;
    const bool pct = inss && FBasesAut && FBasesAut->FPercentualINSS != Currency();
    Currency valor = base ? base->fValorBase(I1) : Currency();
    if (inss)
        valor = PercentualINSS(valor);
    Linha(l, rotulo, texto, valor, Azul);
    // The items are listed even when the heading was dropped for being zero, for instance when
    // earnings of 100,00 meet deductions of 100,00.
    Itens(l, base, I1, 0);
    if (pct)
        Linha(l, "", "Base de cálculo " + Percentual(FBasesAut->FPercentualINSS), valor, Preto);
    Itens(l, base, I1, 1);
    // The base's own caption is appended to the heading to tell these sections apart. Their values
    // are used as they come, without the self-employed percentage.
    for (TListBases *outra : {FListBasesComp, FListBasesMV})
        if (TBase *b = outra ? outra->fGetBase(tipo) : nullptr) {
            Linha(l, rotulo, texto + " " + Trim(b->Caption), b->fValorBase(I1), Azul);
            Itens(l, b, I1, 2);
        }
    if (inss && FBasesAut && FBasesAut->FBaseAnteriorINSS != Currency())
        Linha(l, rotulo, texto + " BASE ANTERIOR", FBasesAut->FBaseAnteriorINSS, Azul);
}

void TfrConsultaBases::FeriasOu13(Lista &l, TTipoBase tipo, const std::string &rotulo, TVerbaIncidencia inc,
                                  const std::string &texto) {
    TBase *base = FListBases->fGetBase(tipo);
    Linha(l, rotulo, texto, base ? base->fValorBase(inc) : Currency(), Azul);
    Itens(l, base, inc, 2);
    for (TListBases *outra : {FListBasesComp, FListBasesMV})
        if (TBase *b = outra ? outra->fGetBase(tipo) : nullptr) {
            Linha(l, rotulo, texto + " " + Trim(b->Caption), b->fValorBase(inc), Azul);
            Itens(l, b, inc, 2);
        }
}

// The percentage reduces the calculation's own INSS bases before the other lists are added. For
// example, own bases of 1.000,00 at 20 percent, a complementary base of 300,00 and an earlier base
// of 100,00 give 200,00 + 300,00 + 100,00 = 600,00.
void TfrConsultaBases::Total(Lista &l, TTipoBase tipo, const std::string &rotulo) {
    const bool inss = tipo == TTipoBase::baseINSS;
    Currency v = TodasDe(FListBases, tipo);
    if (inss)
        v = PercentualINSS(v);
    v += TodasDe(FListBasesComp, tipo) + TodasDe(FListBasesMV, tipo);
    if (inss && FBasesAut)
        v += FBasesAut->FBaseAnteriorINSS;
    Linha(l, "TOTAL", rotulo, v, Vermelho);
}

void TfrConsultaBases::OutrasInformacoes(Lista &l, TTipoBase tipo, const std::string &rotulo) {
    TBase *b = FListBasesInf ? FListBasesInf->fGetBase(tipo) : nullptr;
    if (!b)
        return;
    // The blank separator is pushed directly because Linha would drop a row with a zero amount.
    l.push_back({"", "", "", "", -1});
    Linha(l, rotulo, "OUTRAS INFORMAÇÕES", b->fValorBase(I1), Azul);
    Itens(l, b, I1, 0);
    Itens(l, b, I1, 1);
    // The 13th salary part, with its own separator, appears only when its base is not zero; the
    // month's part above is attempted in either case.
    if (b->fValorBase(I3) != Currency()) {
        l.push_back({"", "", "", "", -1});
        Linha(l, rotulo, "OUTRAS INFORMAÇÕES", b->fValorBase(I3), Preto);
        Itens(l, b, I3, 0);
        Itens(l, b, I3, 1);
    }
}

// The heading is the earnings after the percentage, plus the deductions, minus the dependants. The
// deductions are added, so fDescontosBase must already be negative. Earnings of 1.000,00 at 40
// percent, deductions of -50,00 and dependants of 100,00 give 400,00 - 50,00 - 100,00 = 250,00.
void TfrConsultaBases::NormalIR(Lista &l) {
    TBase *base = FListBases->fGetBase(TTipoBase::baseIRRF);
    const bool pct = FBasesAut && FBasesAut->FPercentualIR != Currency();
    const Currency proventos = PercentualIR(base ? base->fProventosBase(I1) : Currency());
    const Currency dep = FValoresDep ? FValoresDep->FValorDepFolhaNormal : Currency();
    TItemBaseIROutros *outro = FBaseIrOut ? FBaseIrOut->GetBase(I1) : nullptr;
    Currency valor = proventos + (base ? base->fDescontosBase(I1) : Currency()) - dep;
    // An entry without a base of its own is a plain discount and lowers this heading. One that has
    // a base leaves the heading alone and is shown on separate lines below; TotalIR applies the
    // same distinction.
    if (outro && outro->FBase == Currency())
        valor -= outro->FValor;
    Linha(l, "IRRF", "FOLHA NORMAL", valor, Azul);
    Itens(l, base, I1, 0);
    // This line shows the earnings after the percentage, before deductions and dependants, so it
    // normally differs from the heading.
    if (pct)
        Linha(l, "", "Base de cálculo " + Percentual(FBasesAut->FPercentualIR), proventos, Preto);
    Itens(l, base, I1, 1);
    if (outro) {
        if (outro->FBase != Currency()) {
            Linha(l, "", "Outras bases", outro->FBase, Preto);
            Linha(l, "", "    Outros valores", -outro->FValor, Preto);
        } else if (outro->FValor != Currency()) {
            // The caption has no amount, so mesmoZero is needed to keep it from being dropped.
            Linha(l, "", "Outros descontos", Currency(), Preto, true);
            Linha(l, "", "    " + outro->FDescricao, -outro->FValor, Preto);
        }
    }
    if (valor != Currency() && dep != Currency())
        Linha(l, "", "Dependentes", -dep, Preto);
    for (TListBases *o : {FListBasesComp, FListBasesMV})
        if (TBase *b = o ? o->fGetBase(TTipoBase::baseIRRF) : nullptr) {
            Linha(l, "IRRF", "FOLHA NORMAL " + Trim(b->Caption), b->fValorBase(I1), Azul);
            Itens(l, b, I1, 0);
            Itens(l, b, I1, 1);
        }
    if (FBasesAut && FBasesAut->FBaseAnteriorIR != Currency())
        Linha(l, "IRRF", "FOLHA NORMAL BASE ANTERIOR", FBasesAut->FBaseAnteriorIR, Azul);
}

// Serves both vacation and 13th salary; an incidence other than vacation is treated as the 13th,
// for the texts and for the dependants' value. Unlike NormalIR it starts from the signed base and
// applies no percentage.
void TfrConsultaBases::FeriasOu13IR(Lista &l, TVerbaIncidencia inc) {
    const bool ferias = inc == I2;
    TBase *base = FListBases->fGetBase(TTipoBase::baseIRRF);
    const Currency dep = !FValoresDep ? Currency()
                         : ferias     ? FValoresDep->FValorDepFerias
                                      : FValoresDep->FValorDep13Salario;
    TItemBaseIROutros *outro = FBaseIrOut ? FBaseIrOut->GetBase(inc) : nullptr;
    Currency valor = (base ? base->fValorBase(inc) : Currency()) - dep;
    if (outro && outro->FBase == Currency())
        valor -= outro->FValor;
    Linha(l, "IRRF", ferias ? "FÉRIAS" : "13º SALARIO", valor, Azul);
    Itens(l, base, inc, 2);
    if (outro) {
        if (outro->FBase != Currency()) {
            Linha(l, "", ferias ? "Outras bases férias" : "Outras bases 13º salário", outro->FBase, Preto);
            Linha(l, "", ferias ? "    Outros valores férias" : "    Outros valores 13º salário", -outro->FValor,
                  Preto);
        } else if (outro->FValor != Currency()) {
            Linha(l, "", "Outros descontos", Currency(), Preto, true);
            Linha(l, "", "    " + outro->FDescricao, -outro->FValor, Preto);
        }
    }
    if (dep != Currency())
        Linha(l, "", "Dependentes", -dep, Preto);
    if (TBase *b = FListBasesMV ? FListBasesMV->fGetBase(TTipoBase::baseIRRF) : nullptr) {
        Linha(l, "IRRF", std::string(ferias ? "FÉRIAS " : "13º SALÁRIO ") + Trim(b->Caption), b->fValorBase(inc), Azul);
        Itens(l, b, inc, 2);
    }
}

// Repeats the section arithmetic over the whole base: the percentage on the earnings, then the
// signed deductions, the other lists, the three dependants' values, the other values and the
// earlier base. A change to how a section computes its heading has to be matched here.
void TfrConsultaBases::TotalIR(Lista &l) {
    TBase *base = FListBases->fGetBase(TTipoBase::baseIRRF);
    Currency v =
        PercentualIR(base ? base->fProventosBase() : Currency()) + (base ? base->fDescontosBase() : Currency());
    v += TodasDe(FListBasesComp, TTipoBase::baseIRRF) + TodasDe(FListBasesMV, TTipoBase::baseIRRF);
    if (FValoresDep)
        v -= FValoresDep->FValorDepFolhaNormal + FValoresDep->FValorDepFerias + FValoresDep->FValorDep13Salario;
    if (FBaseIrOut)
        for (int i = 0; i < FBaseIrOut->Count(); ++i) {
            const TItemBaseIROutros &o = *FBaseIrOut->Get(i);
            // An entry with base 500,00 and value 80,00 adds 500,00; an entry with base zero and
            // value 80,00 subtracts 80,00.
            v += o.FBase != Currency() ? o.FBase : -o.FValor;
        }
    if (FBasesAut)
        v += FBasesAut->FBaseAnteriorIR;
    Linha(l, "TOTAL", "IRRF", v, Vermelho);
}

// Fills the list only for a termination. The rows bypass Linha, so a zero amount is printed as a
// figure and not dropped.
void TfrConsultaBases::GRRF(Lista &l) {
    if (!FBaseResc || !FBaseResc->TemRescisao)
        return;
    const TBasesResc &r = *FBaseResc;
    const auto linha = [&](const std::string &d, std::optional<Currency> base, Currency valor) {
        // The row's fields are ordered amount first and base last, although the grid shows the
        // base first. A row without a base gets an empty text there.
        l.push_back({"", d, Valor(valor), base ? Valor(*base) : "", -1});
    };
    // Visao picks the bold styles by comparing the descriptions "FGTS 40%", "FGTS 10%" and "TOTAL"
    // literally, so a change of these texts has to be made there as well.
    linha("FGTS 40%", std::nullopt, r.GetTotalFGTS40());
    linha("  FGTS mês da rescisão", r.FGTSMesRescisao, r.GetFGTSMes40());
    if (r.GetFGTSMesAnt40() != Currency())
        linha("  FGTS mês anterior à rescisão", r.FGTSMesAnterior, r.GetFGTSMesAnt40());
    linha("  Saldo para fins rescisórios", r.SaldoRescisorio, r.GetFGTSSaldo40());
    linha("FGTS 10%", std::nullopt, r.GetTotalFGTS10());
    linha("  FGTS mês da rescisão", r.FGTSMesRescisao, r.GetFGTSMes10());
    if (r.GetFGTSMesAnt10() != Currency())
        linha("  FGTS mês anterior à rescisão", r.FGTSMesAnterior, r.GetFGTSMesAnt10());
    linha("  Saldo para fins rescisórios", r.SaldoRescisorio, r.GetFGTSSaldo10());
    linha("TOTAL", r.FGTSMesRescisao + r.FGTSMesAnterior + r.SaldoRescisorio, r.GetTotalFGTS40() + r.GetTotalFGTS10());
}

// Draws one list. The GRRF list is styled by its descriptions because its rows all carry colour
// -1, while the other lists are styled by the row's colour.
TGradeVisao TfrConsultaBases::Visao(const Lista &prLista, bool prGRRF) const {
    TGradeVisao g;
    const auto titulo = [](const char *t, bool direita) {
        TCelulaVisao c{t, {"cabecalho"}};
        if (direita)
            c.estilo.push_back("direita");
        return c;
    };
    if (prGRRF)
        g.colunas = {titulo("Descrição", false), titulo("Base", true), titulo("Valor", true)};
    else
        g.colunas = {titulo("Verba", true), titulo("Descrição", false), titulo("Valor", true)};
    int n = 0;
    for (const TLinhaConsultaBases &r : prLista) {
        std::vector<std::string> estilo{"monoespaco"};
        if (prGRRF) {
            if (r.Descricao == "FGTS 40%" || r.Descricao == "FGTS 10%")
                estilo = {"negrito", "#0000ff"};
            else if (r.Descricao == "TOTAL")
                estilo = {"negrito", "#ff0000"};
        } else if (r.Cor >= 0) {
            // The form's colours are BGR: $FF0000 blue, 255 red, 0 black.
            const int cor = r.Cor;
            char hex[8];
            // The low byte is the red one, so it is printed first: 0xFF0000 becomes "#0000ff" and
            // 255 becomes "#ff0000". Eight characters hold the seven of the text and its
            // terminator.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
            estilo = {"negrito", hex};
        }
        TLinhaVisao linha{"b" + std::to_string(n++), {}};
        if (prGRRF)
            linha.celulas = {{r.Descricao, estilo}, {r.Base, estilo}, {r.Valor, estilo}};
        else
            linha.celulas = {{r.Verba, estilo}, {r.Descricao, estilo}, {r.Valor, estilo}};
        // Figures are aligned to the right: base and amount on the GRRF list, code and amount on
        // the others. The headings above follow the same choice.
        for (size_t i = 0; i < linha.celulas.size(); ++i)
            if ((prGRRF && i > 0) || (!prGRRF && i != 1))
                linha.celulas[i].estilo.push_back("direita");
        g.linhas.push_back(std::move(linha));
    }
    return g;
}

} // namespace folha
