// The accounting summary of a normal payroll: every pay item of the work set sorted into its accounting
// group (payroll, termination, vacation in the payroll or in the termination, 13th salary in the
// termination), an item paid partly in a termination split into its two parts, each side's value split by
// worker class; then the accounting general totals of each group and class from those rows and the
// incidences of each pay item.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace uRelEspelhoResumoFolhaContabil {

// Two steps share the row set FTotalVerbasContab and the slot map wSlotsContabil. A call of
// pResumoContabilVerba takes the current row of wClientAuxTotVerbas, asks GrupoContabil for its
// group and adds its value to a row found through the slot map, which holds record numbers.
// pFechaResumoContabil belongs after the last of those calls: it drops the map, sorts the rows,
// and then walks them to add up FTotalGeralContab. A null amount counts as zero throughout, so
// sums can start on columns that were not filled before.
Currency Dinheiro(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
// Reads the column, adds and writes it back, so the dataset must already be in Edit or Append. A
// null column counts as zero: the first sum of 50.00 gives 50.00.
void Soma(TDAOFactory *c, const std::string &n, Currency v) {
    c->FieldByName(n) = Variant(Dinheiro(c->FieldByName(n).Value()) + v);
}
// Compares whole strings, so the caller cuts the code to the length of the list entries first; a
// code shorter than that cut matches nothing.
bool Em(const std::string &prValor, std::initializer_list<const char *> prLista) {
    for (const char *x : prLista)
        if (prValor == x)
            return true;
    return false;
}
//! The class column suffix of a class group: 2 directors, 3 self-employed, 5 interns, others employees.
const char *SufixoClasse(int prGrupoClasse) {
    switch (prGrupoClasse) {
    case 2:
        return "_Emp";
    case 3:
        return "_Aut";
    case 5:
        return "_Est";
    default:
        return "_Col";
    }
}
// Text that is not a number gives 0 instead of an error.
int RefInt(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? int(v) : 0;
}

} // namespace uRelEspelhoResumoFolhaContabil

using namespace uRelEspelhoResumoFolhaContabil;

int TRelEspelhoResumoFolhaMgr::GrupoContabil(const std::string &c, std::string &prDescricao) {
    const std::string c5 = c.substr(0, 5), c9 = c.substr(0, 9);
    int g = 0;
    if (!c.empty() && (c[0] == '0' || c[0] == '8'))
        g = Em(c5, {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.190", "0.191", "0.200"})
                ? 3
                : 1;
    else if (!c.empty() && c[0] == '7')
        g = Em(c5, {"7.001", "7.011", "7.020", "7.021", "7.060", "7.071", "7.081"}) ? 2
            : Em(c5, {"7.010", "7.012", "7.030", "7.031", "7.032", "7.033"})        ? 4
            : Em(c5, {"7.050", "7.061", "7.070", "7.080"})                          ? 5
                                                                                    : 0;
    else if (!c.empty() && c[0] == '9')
        g = Em(c9, {"9.001.1.6", "9.001.0.6", "9.010.0.2", "9.010.1.2"}) ? 3
            : Em(c9, {"9.010.0.7", "9.010.1.7"})                         ? 5
                                                                         : 1;
    // The position in this array is the group number, so a new group needs its text at the
    // matching index; 0 has an empty text.
    static const char *const descricoes[] = {
        "", "FOLHA", "RESCISÃO", "FÉRIAS FOLHA", "FÉRIAS RESCISÃO", "DÉCIMO TERCEIRO RESCISÃO"};
    prDescricao = descricoes[g];
    return g;
}

// Adds one pay item to the summary, in one pass or, when it is split, in up to two. Calling it
// again for the same item and side adds to the same row instead of making another.
void TRelEspelhoResumoFolhaMgr::pResumoContabilVerba() {
    if (!FResumoContabil || fTipoFolha != TTipoComboCalc::ccFolhaNormal || !FTotalVerbasContab)
        return;
    TClientDataSet *w = wClientAuxTotVerbas, *c = FTotalVerbasContab;
    auto W = [&](const char *n) { return w->ValorOuNulo(n); };
    if (!c->IndexFieldNames().empty())
        c->SetIndexFieldNames(""); // rows stay in the order they are created: the slots keep their numbers
    const Variant clsV = W("Classificacao_Verba");
    std::string wDescTipoFolha;
    // A null classification is passed as an empty code and so lands in group 0, which still gets
    // rows here but no general totals at closing.
    int wTipoFolha = GrupoContabil(clsV.IsNull() ? "" : clsV.AsString(), wDescTipoFolha);
    const Currency valor = Dinheiro(W("Valor_Verba")), valorResc = Dinheiro(W("Valor_Verba_Resc"));
    const double ref = W("Referencia_Verba").AsFloat(), refResc = W("Referencia_Verba_Resc").AsFloat();
    // Group 1 is the one group that is split; items already classed as termination, vacation or
    // 13th salary keep their full value in their own group.
    const bool wLancaRescisao = wTipoFolha == 1 && (valorResc > Currency() || refResc > 0);
    const bool prov = W("Provento").AsBoolean();
    const std::string suf = prov ? "" : "_Desc";
    const int wIndFolhaAux = wLancaRescisao ? 2 : 1;
    for (int wIndFolha = 1; wIndFolha <= wIndFolhaAux; ++wIndFolha) {
        // The second pass carries the termination part, so the group found from the classification
        // is replaced before the key is built.
        if (wIndFolha == 2) {
            wTipoFolha = 2;
            wDescTipoFolha = "RESCISÃO";
        }
        if (wIndFolha == 1 && wLancaRescisao && (valor - valorResc == Currency() || ref - refResc == 0))
            continue;
        // The key grows with the level of detail: company and group alone, then Cod_Tomador for
        // fEmissao 1 or 2, and Codigo_CC as well for 2. fEmissao must stay the same until closing,
        // or equal rows would get different keys.
        std::vector<int> chave{W("Codigo_Empresa").AsInteger()};
        if (fEmissao == 1 || fEmissao == 2)
            chave.push_back(W("Cod_Tomador").AsInteger());
        if (fEmissao == 2)
            chave.push_back(W("Codigo_CC").AsInteger());
        chave.push_back(wTipoFolha);
        SlotsContabil &g = wSlotsContabil[chave];
        // The side is part of the item's identity, so one code used both as earning and as
        // deduction gets two slots.
        const std::pair<int, bool> verba{W("Codigo_Verba").AsInteger(), prov};
        int slot;
        if (auto it = g.slotDaVerba.find(verba); it != g.slotDaVerba.end())
            slot = it->second;
        else {
            // Earnings and deductions are numbered apart, so both can sit side by side in a row.
            // With counters starting at 0, earnings 1 and 5 and deduction 9 take slots 0, 1 and 0:
            // the first row holds 1 and 9, the second holds 5 alone.
            slot = prov ? g.livreProv++ : g.livreDesc++;
            g.slotDaVerba[verba] = slot;
        }
        // The slot's row may already exist because the other side opened it; then it is edited and
        // the other side's columns stay as they are.
        if (slot < int(g.linhas.size())) {
            c->SetRecNo(g.linhas[size_t(slot)]);
            c->Edit();
        } else {
            c->Append();
            for (const char *n :
                 {"Nome_Empresa", "Codigo_Empresa", "DescCentroCusto", "Codigo_CC", "Cod_Tomador", "DescTomador",
                  "Cidade_Tomador", "UF_Tomador", "Tipo_Doc_Tomador", "CNPJ_Tomador", "Tipo_Tomador"})
                if (c->FindField(n) >= 0)
                    c->FieldByName(n) = W(n);
            // The slot, counted from 1, is part of the sort set at closing and keeps the pairs in
            // order of arrival within their group.
            c->FieldByName("bdOrdem") = Variant(slot + 1);
            // Both sides start at zero so that a row filled on one side shows 0 on the other. The
            // class columns are left null, which Soma accepts.
            for (const char *n : {"Referencia_Verba", "Valor_Verba", "Referencia_Verba_Desc", "Valor_Verba_Desc"})
                c->FieldByName(n) = Variant(0.0);
            c->FieldByName("Tipo_Folha") = Variant(wTipoFolha);
            c->FieldByName("Desc_Tipo_Folha") = Variant(wDescTipoFolha);
            c->FieldByName("xbdpro") = Variant(0);
            c->FieldByName("xbddes") = Variant(0);
        }
        c->FieldByName(prov ? "xbdpro" : "xbddes") = Variant(1);
        for (const char *n : {"Tipo_Referencia_Verba", "Tipo_Ref_Horas", "Codigo_Verba", "Descricao_Red_Verba",
                              "Descricao_Verba", "Tipo_Codigo_Verba", "Classificacao_Verba"})
            if (c->FindField(n + suf) >= 0)
                c->FieldByName(n + suf) = W(n);
        // A split item with value 1000.00 and reference 30, of which 400.00 and 12 are in the
        // termination, gives 600.00 and 18 in the first pass and 400.00 and 12 in the second.
        double R = ref;
        Currency V = valor;
        if (wIndFolha == 2) {
            R = refResc;
            V = valorResc;
        } else if (wLancaRescisao) {
            R = ref - refResc;
            V = valor - valorResc;
        }
        c->FieldByName("Referencia_Verba" + suf) = Variant(c->FieldByName("Referencia_Verba" + suf).AsFloat() + R);
        Soma(c, "Valor_Verba" + suf, V);
        // The same amount goes to the total and to one class column, so the four class columns add
        // up to the total. The general totals are built from the class columns alone.
        Soma(c, "Valor_Verba" + suf + SufixoClasse(W("Grupo_Classe").AsInteger()), V);
        c->Post();
        // The record number is read after Post, and slots are handed out without gaps, so
        // linhas[slot] is the row of that slot.
        if (slot >= int(g.linhas.size()))
            g.linhas.push_back(c->GetRecNo());
    }
}

void TRelEspelhoResumoFolhaMgr::pFechaResumoContabil() {
    if (!FTotalVerbasContab)
        return;
    TClientDataSet *c = FTotalVerbasContab;
    // The stored record numbers hold for the unsorted set; the map is emptied because the sort
    // below moves the rows.
    wSlotsContabil.clear();
    // wCodTomador and wCodigo_CC must be empty or end in their own semicolon, since they are
    // joined straight to the next field name.
    c->SetIndexFieldNames("Codigo_Empresa;Tipo_Folha;Tipo_Tomador;" + wCodTomador + wCodigo_CC +
                          "BDORDEM;Codigo_Verba");
    if (!FResumoContabil || fTipoFolha != TTipoComboCalc::ccFolhaNormal || c->IsEmpty() || !FTotalGeralContab)
        return;
    // The incidences of the pay items in force in the month.
    struct Incidencia {
        // These defaults serve an item without a register row: it counts in the gross and net
        // totals but in no base.
        int inss = 0, ir = 0;
        bool pis = false;
        std::string classificacao;
    };
    std::map<int, Incidencia> incidencias;
    {
        std::unique_ptr<TSQLMGR> q(new TSQLMGR(nullptr));
        q->SetCompentencia(RefInt(fRef));
        q->CommandText("select BDCODVER, BDINSSVER, BDIRVER, BDPISVER, BDCLAVER from VW_QRH_BASE_TVERBAS_REF");
        for (q->First(); !q->Eof(); q->Next())
            incidencias[q->FieldByName("BDCODVER").AsInteger()] = {
                q->FieldByName("BDINSSVER").AsInteger(), q->FieldByName("BDIRVER").AsInteger(),
                UpperCase(q->FieldByName("BDPISVER").AsString()) == "TRUE", q->FieldByName("BDCLAVER").AsString()};
    }
    TClientDataSet *g = FTotalGeralContab;
    for (c->First(); !c->Eof(); c->Next()) {
        const int tipoFolha = c->FieldByName("Tipo_Folha").AsInteger();
        if (tipoFolha < 1 || tipoFolha > 5)
            continue; // the accounting totals have no columns for items outside the groups
        const std::string t = std::to_string(tipoFolha);
        // A row can hold two unrelated items, an earning in the plain columns and a deduction in
        // the _Desc ones, so the sides are handled one after the other. A null or zero code marks
        // an unused side.
        for (int s = 1; s <= 2; ++s) {
            const std::string suf = s == 1 ? "" : "_Desc";
            const Variant cod = c->FieldByName("Codigo_Verba" + suf).Value();
            if (cod.IsNull() || cod.AsInteger() <= 0)
                continue;
            if (fFindKeyTotGeralContab(c))
                g->Edit();
            else {
                g->Append();
                for (const char *n : {"Codigo_Empresa", "Cod_Tomador", "Codigo_CC"})
                    g->FieldByName(n) = c->FieldByName(n).Value();
            }
            const Incidencia inc = incidencias.count(cod.AsInteger()) ? incidencias[cod.AsInteger()] : Incidencia{};
            const char *classes[] = {"_Col", "_Emp", "_Aut", "_Est"};
            for (int k = 0; k < 4; ++k) {
                // Column names end in the class index and then the group: directors (1) in the
                // termination (2) use PROVENTOS12, DESCONTOS12 and LIQUIDORES12. The order of the
                // classes array therefore fixes the columns.
                const std::string kt = std::to_string(k) + t;
                const Currency v = Dinheiro(c->FieldByName("Valor_Verba" + suf + classes[k]).Value());
                // Deductions lower the bases: an earning of 3000.00 and a deduction of 200.00 that
                // both count for PIS leave 2800.00 in BASEPIS.
                const Currency sinal = s == 1 ? v : -v;
                Soma(g, (s == 1 ? "PROVENTOS" : "DESCONTOS") + kt, v);
                // The net is worked out again from the running totals and overwritten, not added,
                // so it is right after either side.
                const Currency liquido = Dinheiro(g->FieldByName("PROVENTOS" + kt).Value()) -
                                         Dinheiro(g->FieldByName("DESCONTOS" + kt).Value());
                g->FieldByName((tipoFolha == 2 ? "LIQUIDORES" : "LIQUIDO") + kt) = Variant(liquido);
                if (inc.inss >= 1 && inc.inss <= 4)
                    Soma(g, (s == 2 && inc.inss == 3 ? "BASEINSS13" : "BASEINSS") + kt, sinal);
                if (inc.ir >= 1 && inc.ir <= 4)
                    Soma(g, "BASEIRRF" + kt, sinal);
                if (inc.pis)
                    Soma(g, "BASEPIS" + kt, sinal);
                // The tax itself is added with v, not sinal, so a deduction shows as a positive
                // amount.
                if (inc.classificacao.compare(0, 7, "9.010.1") == 0)
                    Soma(g, "VALORIRRF" + kt, v);
            }
            g->Post();
        }
    }
    // The PIS of each base at the company's rate, cut to cents.
    for (g->First(); !g->Eof(); g->Next()) {
        const int emp = g->FieldByName("Codigo_Empresa").AsInteger();
        if (!FDadosImpEmp || !FDadosImpEmp->SearchKey("bdCODEMP", {Variant(emp)}))
            continue;
        const Currency perc = Dinheiro(FDadosImpEmp->FieldByName("BDPERCPIS").Value());
        if (perc <= Currency())
            continue;
        g->Edit();
        for (int t = 1; t <= 5; ++t)
            for (int k = 0; k < 4; ++k) {
                const std::string kt = std::to_string(k) + std::to_string(t);
                // A base of 1234.56 at 1 percent gives 12.3456, which is cut to 12.34 and not
                // rounded up.
                g->FieldByName("VALORPIS" + kt) =
                    Variant(CortaJOV(perc / 100 * Dinheiro(g->FieldByName("BASEPIS" + kt).Value()), 2));
            }
        g->Post();
    }
    g->First();
}

} // namespace folha
