/*
 * Holds one employee's amounts by pay item and month, and moves them between a record table and a
 * grid. SetEmpCol sets the key and range that the SQL builders read, so it must come before
 * loading, saving or deleting. Carrega fills FLista, AddLista changes it, Grava writes it back and
 * AtualizaLV redraws the grid from it without touching the database. TFichaHE and TFichaRV differ
 * only in the table and column suffix they pass. ValorDigitado stands apart and turns typed text
 * into an amount.
 */
#include "screens/consultations/uFichaVerba.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <cctype>

namespace folha {

namespace {

std::string Num(int v) { return std::to_string(v); }

//! "MM/YYYY" of a YYYYMM month.
std::string MesAno(int prRef) {
    // 202403 splits into month 3 and year 2024 and gives "03/2024".
    const int mes = prRef % 100, ano = prRef / 100;
    return (mes < 10 ? "0" : "") + Num(mes) + "/" + Num(ano);
}

//! Two fixed decimals with a comma, no grouping (as the list view shows an amount).
std::string DuasCasas(Currency v) {
    std::string t = v.ToString(2);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

} // namespace

std::optional<Currency> ValorDigitado(const std::string &prTexto) {
    std::string t = Trim(prTexto);
    if (t.empty())
        return std::nullopt;
    // "1.234,56": the points group thousands, the comma is the decimal mark. Without a comma a lone point
    // followed by one or two digits is the decimal mark ("12.5").
    const auto virgula = t.find(',');
    std::string limpo;
    // With a comma present, points before it are dropped and the comma becomes a point: "1.234,56"
    // turns into "1234.56".
    if (virgula != std::string::npos) {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] == '.' && i < virgula)
                continue;
            else
                limpo += t[i] == ',' ? '.' : t[i];
    } else {
        const auto ponto = t.rfind('.');
        // The length counted from the point includes the point itself, so up to 3 means at most
        // two digits after it. "12.5" gives 2 and stays 12.5; "1.234" gives 4, so its point is
        // grouping and the result is 1234. With two or more points, all are taken as grouping.
        const bool decimal = ponto != std::string::npos && t.size() - ponto <= 3 && t.find('.') == ponto;
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] != '.' || (decimal && i == ponto))
                limpo += t[i];
    }
    // A minus is accepted only as the first character. The cast is needed because isdigit is
    // undefined for negative values, which accented letters can have as plain char.
    for (size_t i = 0; i < limpo.size(); ++i) {
        const char c = limpo[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || (c == '-' && i == 0)))
            return std::nullopt;
    }
    // "1,234" has become "1.234" by now; its three decimals are refused rather than rounded.
    const auto p = limpo.find('.');
    if (p != std::string::npos && limpo.size() - p - 1 > 2)
        return std::nullopt;
    return Currency::Parse(limpo);
}

// --- list ------------------------------------------------------------------------------------------------

int TLFichaVerba::Add(std::unique_ptr<TItemFicha> AObject) {
    // The list takes ownership and does not look for duplicates; AddLista does that beforehand.
    FItens.push_back(std::move(AObject));
    return Count() - 1;
}

int TLFichaVerba::FindObj(int prVerba, int prRef) const {
    for (int i = 0; i < Count(); ++i)
        if (FItens[size_t(i)]->FVerba == prVerba && FItens[size_t(i)]->FRef == prRef)
            return i;
    return -1;
}

// --- card ------------------------------------------------------------------------------------------------

TFichaVerba::TFichaVerba(TGradeVisao *prLv, TDAOFactory *prDAO) : FLv(prLv), FDAO(prDAO) {}

TFichaVerba::TFichaVerba(TGradeVisao *prLv, TDAOFactory *prDAO, std::string prTabela, std::string prSufixo)
    : FLv(prLv), FDAO(prDAO), FTabela(std::move(prTabela)), FSufixo(std::move(prSufixo)) {}

void TFichaVerba::SetEmpCol(int prEmp, int prCol, int prPerIni, int prPerFim) {
    FEmp = prEmp;
    FCol = prCol;
    FPerIni = prPerIni;
    FPerFim = prPerFim;
}

// Overwriting instead of appending keeps one item per pay item and month, so Grava writes each row
// once and no two items compete for a grid cell.
void TFichaVerba::AddLista(int prVerba, int prRef, Currency prRefVal) {
    const int i = FLista.FindObj(prVerba, prRef);
    if (i >= 0) {
        FLista.GetItemFicha(i)->FRefVal = prRefVal;
        return;
    }
    auto item = std::make_unique<TItemFicha>();
    item->FVerba = prVerba;
    item->FRef = prRef;
    item->FRefVal = prRefVal;
    FLista.Add(std::move(item));
}

// The card is the employee's own rows of the record (type 0, CC qualifier 0) and their value column: the
// lines a transfer copies (type 9999) belong to the transfer and stay as they are.
std::string TFichaVerba::SqlCarrega() const {
    // The suffix completes the column names: "FHE" gives BDREFFHE and BDVVALFHE. Ordering by month
    // and then pay item fixes the order of rows and columns in the grid after a load.
    const std::string &s = FSufixo;
    return "select F.BDCODVER, F.BDREF" + s + ", F.BDVVAL" + s + " from " + FTabela +
           " F where F.BDCODEMP = " + Num(FEmp) + " and F.BDCODCOL = " + Num(FCol) + " and F.BDREF" + s +
           " >= " + Num(FPerIni) + " and F.BDREF" + s + " <= " + Num(FPerFim) + " and F.BDTIPO" + s +
           " = 0 and F.BDCC" + s + " = 0 order by F.BDREF" + s + ", F.BDCODVER";
}

// Uses the same conditions as SqlCarrega, so the delete reaches just the rows a load would show.
// The two must change together.
std::string TFichaVerba::SqlExclui() const {
    const std::string &s = FSufixo;
    return "delete from " + FTabela + " where BDCODEMP = " + Num(FEmp) + " and BDCODCOL = " + Num(FCol) + " and BDREF" +
           s + " >= " + Num(FPerIni) + " and BDREF" + s + " <= " + Num(FPerFim) + " and BDTIPO" + s + " = 0 and BDCC" +
           s + " = 0";
}

void TFichaVerba::Carrega() {
    // The query runs before the list is cleared, so if it throws, the cells already held remain.
    FDAO->CommandText(SqlCarrega());
    FLista.Clear();
    for (FDAO->First(); !FDAO->Eof(); FDAO->Next())
        AddLista(FDAO->Fields(0).AsInteger(), FDAO->Fields(1).AsInteger(), FDAO->Fields(2).AsCurrency());
}

std::string TFichaVerba::SqlExcluiForaDaLista() const {
    const std::string &s = FSufixo;
    std::string fora;
    for (int i = 0; i < FLista.Count(); ++i) {
        const TItemFicha &item = *FLista.GetItemFicha(i);
        fora += std::string(fora.empty() ? "" : " or ") + "(BDCODVER = " + Num(item.FVerba) + " and BDREF" + s + " = " +
                Num(item.FRef) + ")";
    }
    // An empty list means the whole range goes; without this case the text would end in "not ()",
    // which is not valid SQL. With one item, 10 in 202403 for suffix FHE, it ends in "and not
    // ((BDCODVER = 10 and BDREFFHE = 202403))".
    return fora.empty() ? SqlExclui() : SqlExclui() + " and not (" + fora + ")";
}

std::string TFichaVerba::SqlGrava(const TItemFicha &i) const {
    const std::string &s = FSufixo;
    return "update or insert into " + FTabela + " (BDCODEMP, BDCODCOL, BDCODVER, BDREF" + s + ", BDTIPO" + s +
           ", BDCC" + s + ", BDVVAL" + s + ") values (" + Num(FEmp) + "," + Num(FCol) + "," + Num(i.FVerba) + "," +
           Num(i.FRef) + ",0,0," + i.FRefVal.ToString(4) + ") matching (BDCODEMP, BDCODCOL, BDCODVER, BDREF" + s +
           ", BDTIPO" + s + ", BDCC" + s + ")";
}

void TFichaVerba::Grava() {
    // The card is the whole range: the rows it no longer lists go, the others take its amounts. A row that
    // stays keeps its other columns (the hours or quantity the averages read), which the card does not show.
    TListaScript script;
    script.Add(SqlExcluiForaDaLista());
    for (int i = 0; i < FLista.Count(); ++i)
        script.Add(SqlGrava(*FLista.GetItemFicha(i)));
    // The script reports failure as a text, not an exception; it is thrown here so that a caller
    // can't take a failed save for a good one.
    const std::string erro = TDAOFactory::Executa_Script(script);
    if (!erro.empty())
        throw EDatabaseError(erro);
}

// Only the table's rows go. FLista keeps its cells, so a later Grava would write them again.
void TFichaVerba::Exclui() { FDAO->CommandText(SqlExclui(), TExecuteAs::eaExecute); }

void TFichaVerba::AtualizaLV() {
    // A card without a list view is allowed; it loads and saves but draws nothing.
    if (!FLv)
        return;
    TGradeVisao &lv = *FLv;
    lv.colunas.clear();
    lv.linhas.clear();
    lv.colunas.push_back({"Referência", {"largura-95"}});
    std::vector<int> colunas; // pay-item code of each column after the first
    for (int i = 0; i < FLista.Count(); ++i) {
        const TItemFicha &item = *FLista.GetItemFicha(i);
        auto c = std::find(colunas.begin(), colunas.end(), item.FVerba);
        if (c == colunas.end()) {
            colunas.push_back(item.FVerba);
            lv.colunas.push_back({Num(item.FVerba), {"largura-70", "direita"}});
            // push_back may move the vector's storage, so the iterator is taken again before its
            // position is used.
            c = colunas.end() - 1;
        }
        // One is added because grid column 0 holds the month. The first pay item met lands in
        // column 1.
        const size_t col = size_t(c - colunas.begin()) + 1;
        const std::string caption = MesAno(item.FRef);
        // Rows are found by their month caption in the first cell, so that cell must be filled
        // when the row is created.
        auto l = std::find_if(lv.linhas.begin(), lv.linhas.end(),
                              [&](const TLinhaVisao &r) { return r.celulas.front().texto == caption; });
        if (l == lv.linhas.end()) {
            lv.linhas.push_back({Num(item.FRef), {{caption, {}}}});
            l = lv.linhas.end() - 1;
        }
        if (l->celulas.size() <= col)
            l->celulas.resize(col + 1, {"", {"direita"}});
        l->celulas[col] = {DuasCasas(item.FRefVal), {"direita"}};
    }
    // Rows created before later pay items appeared are still short. If January has only item 10
    // and February brings 20, January's row grows from two cells to three, the last one blank.
    for (TLinhaVisao &l : lv.linhas)
        l.celulas.resize(lv.colunas.size(), {"", {"direita"}});
}

namespace ficha {
TFichaHE::TFichaHE(TGradeVisao *prLv, TDAOFactory *prDAO) : TFichaVerba(prLv, prDAO, "QRHF_EMP_TFICHAHE", "FHE") {}
TFichaRV::TFichaRV(TGradeVisao *prLv, TDAOFactory *prDAO) : TFichaVerba(prLv, prDAO, "QRHF_EMP_TFICHARV", "FRV") {}
} // namespace ficha

} // namespace folha
