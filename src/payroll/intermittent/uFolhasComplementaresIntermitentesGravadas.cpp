/*
 * Reads, counts, checks and deletes the stored complementary payrolls of intermittent
 * convocations, and posts them again to the ledger. A payroll is stored whole in
 * QRHF_EMP_TFOLHACOMPINT or as shares per service taker in QRHF_EMP_TFOLTOMCOMPINT, and the
 * payroll kind brings both under one key of employee, convocation and payment date. Small builders
 * describe the tables and LeFolhaGravada reads payslips from that description. A kind is bound to
 * one payment date, or to 0 for every date. Deletion runs through the free functions near the end,
 * where the check has to come before the delete, which does not repeat it.
 */
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"

#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDBMGR.h"
#include "payroll/uPaginasDeColaboradores.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

namespace folha {

namespace {

// prRef is YYYYMM: 202403 leaves 3 from % 100 and 2024 from / 100, printed as 03/2024. The size
// passed to snprintf cuts an oversized number short instead of letting it run past the buffer.
std::string MesAno(int prRef) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", prRef % 100, prRef / 100);
    return t;
}
// The key is YYYYMMDD and is taken apart from the right. For 20240315, % 100 gives 15, / 100 % 100
// gives 202403 % 100 = 3, and / 10000 gives 2024, so the text is 15/03/2024. The middle term
// relies on / and % running from left to right.
std::string DiaDaChave(int prChave) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", prChave % 100, prChave / 100 % 100, prChave / 10000);
    return t;
}
//! " and " + the condition of the employees listed (prColuna: the column as named); empty for all.
std::string CondicaoColaboradores(const std::vector<int> &prCols, const std::string &prColuna = "BDCODCOL") {
    // An empty list means no restriction and not an empty result, so a caller whose list may come
    // out empty and who then means nobody has to stop before this point. The leading and requires
    // that the statement already has a condition in front.
    return prCols.empty() ? "" : " and " + CondicaoDosCodigos(prCols, prColuna);
}

//! The stored payrolls of the month and payment date, whole or split among service takers: employee and
//! convocation.
std::vector<std::pair<int, int>> Gravadas(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    std::vector<std::pair<int, int>> r;
    // A union without all drops repeated rows, so a convocation stored as shares 1, 2 and 3 comes
    // back as one pair. The month is BDREFFN in the whole table and BDREFTOMADOR in the share
    // table. The parameters are matched by position, so company, month and date are passed once
    // for each half.
    for (const auto &l :
         ConexaoAtual()
             ->Query("select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDREFFN = ? and "
                     "BDREFFC = ?" +
                         CondicaoColaboradores(prCols) +
                         " union select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and "
                         "BDREFTOMADOR = ? and BDREFFC = ?" +
                         CondicaoColaboradores(prCols) + " order by 1, 2",
                     {Variant(prEmp), Variant(prRef), Variant(prPagamento), Variant(prEmp), Variant(prRef),
                      Variant(prPagamento)})
             .rows)
        r.emplace_back(l[0].AsInteger(), l[1].AsInteger());
    return r;
}

//! The tables of the payslips of one convocation paid on one date (prComparacao "<": before it).
TabelasDaFolha TabelasDaConvocacao(int prConvocacao, int prPagamento, const char *prComparacao = "=") {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHACOMPINT";
    f.mes = "BDREFFN";
    // prComparacao enters the SQL as it stands, so it has to be an operator written in the code
    // and never outside input. The < works as an earlier date because YYYYMMDD numbers sort like
    // the days they name: 20240310 is less than 20240401.
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDREFFC " + prComparacao + " " +
              std::to_string(prPagamento);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC";
    // Each builder lists base and then amount for INSS, IRRF and FGTS, in this order, and only the
    // column suffix changes. Two columns swapped would still be valid SQL and would silently show
    // one figure in the place of another.
    f.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAFCINT", f.item_referencia = "BDREFVFC", f.item_valor = "BDVALVFC";
    f.vinculos = "FCINT";
    f.tipo = "Folha complementar intermitente";
    return f;
}

//! The convocation's own intermittent payroll of the month (the bare header a complementary one inserts
//! has no items and pays nothing).
TabelasDaFolha TabelasDaFolhaIntermitente(int prConvocacao) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHAINT";
    f.mes = "BDREFFN";
    // No payment date is part of this condition, unlike that of the complementary payroll: here
    // month and convocation are enough to name the employee's payroll, and the sort order ends at
    // the convocation for the same reason.
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI";
    f.bases = "F.BDBINSSFN, F.BDINSSFN, F.BDBIRRFFN, F.BDIRRFFN, F.BDBFGTSFN, F.BDFGTSFN";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAINT", f.item_referencia = "BDREFVFN", f.item_valor = "BDVALVFN";
    f.vinculos = "INT";
    f.tipo = "Folha intermitente";
    return f;
}

// Only these five figures are carried; the bases and the net pay are left out. A figure added to
// FigurasDoMes needs a line here too, or both the earlier and the recalculated totals of a payslip
// would lack it.
void Soma(FigurasDoMes &prTotal, const Holerite &prHolerite) {
    prTotal.proventos += prHolerite.proventos;
    prTotal.descontos += prHolerite.descontos;
    prTotal.inss += prHolerite.inss;
    prTotal.irrf += prHolerite.irrf;
    prTotal.fgts += prHolerite.fgts;
}

//! What the convocation's earlier payrolls paid: its intermittent payroll of the month and the
//! complementary ones paid before prPagamento, as their payslips read.
FigurasDoMes Anterior(int prEmp, int prCol, int prRef, int prConvocacao, int prPagamento) {
    // The readings below all add into this one object, each through its own callback, so their
    // order does not change the result. A source without rows calls back for nothing and leaves
    // the figures as they were.
    FigurasDoMes f;
    const SelecaoFolha colaborador{prRef, prEmp, false, {prCol}};
    LeFolhaGravada(TabelasDaFolhaIntermitente(prConvocacao), colaborador, [&](const Holerite &h) { Soma(f, h); });
    // Or, split among service takers, its shares.
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct BDORDEM from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and "
                                     "BDCODCOL = ? and BDREFTOMADOR = ? and BDCODCONTTI = ? and BDTAGFT is null",
                                     {Variant(prEmp), Variant(prCol), Variant(prRef), Variant(prConvocacao)})
                             .rows) {
        // Each share is described as a payroll of its own by its BDORDEM, and the payslips of the
        // shares then add up. The null test on BDTAGFT stands both in the list of orders and in
        // cabecalho_termo, so a marked row that has the same order as an unmarked one stays out of
        // the reading as well.
        TabelasDaFolha t;
        t.cabecalho = "QRHF_EMP_TFOLHATOMINT";
        t.mes = "BDREFTOMADOR";
        t.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDORDEM = " + l[0].AsString();
        t.ordem = "BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM";
        t.bases = "F.BDBINSSFT, F.BDINSSFT, F.BDBIRRFFT, F.BDIRRFFT, F.BDBFGTSFT, F.BDFGTSFT";
        t.liquido = "F.BDLIQUIDO";
        t.itens = "QRHF_EMP_TVERBATOMINT", t.item_referencia = "BDREFVFT", t.item_valor = "BDVALVFT";
        t.vinculos = "TOMINT";
        t.cabecalho_termo = " and BDTAGFT is null";
        LeFolhaGravada(t, colaborador, [&](const Holerite &h) { Soma(f, h); });
    }
    // The comparison is strict so that the payroll of prPagamento itself stays out. The caller
    // adds that payroll to these figures afterwards, and with <= it would be counted twice.
    LeFolhaGravada(TabelasDaConvocacao(prConvocacao, prPagamento, "<"), colaborador,
                   [&](const Holerite &h) { Soma(f, h); });
    return f;
}

//! The stored payrolls of the selection: per employee, convocation and payment date, the convocation
//! with the hours of the payroll's hour items (classification 0.001); of one payment date when given.
std::map<std::tuple<int, int, int>, ConvocacaoHolerite> Convocacoes(const SelecaoFolha &prSelecao, int prPagamento) {
    std::map<std::tuple<int, int, int>, ConvocacaoHolerite> r;
    // The hours come from a subselect per header instead of a join with the items, which would
    // repeat the header for each hour item. The coalesce makes a payroll without hour items give 0
    // instead of null. The left join keeps a payroll whose convocation record is not found; it
    // then comes without start and end dates. A prPagamento of 0 adds no condition on the date.
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, F.BDREFFC, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, F.BDDATAPAGFC, "
        "coalesce((select sum(V.BDREFVFC) from QRHF_EMP_TVERBAFCINT V join QRH_BASE_TVERBAS B on (B.BDCODVER = "
        "V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN and "
        "V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFC = F.BDREFFC and B.BDCLAVER starting with '0.001'), 0) from "
        "QRHF_EMP_TFOLHACOMPINT F left join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = F.BDCODEMP and "
        "CINT.BDCODCOL = F.BDCODCOL and CINT.BDCODCONTTI = F.BDCODCONTTI) where F.BDCODEMP = ? and F.BDREFFN = ?" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")) +
            (prPagamento ? " and F.BDREFFC = " + std::to_string(prPagamento) : std::string()),
        {Variant(prSelecao.empresa), Variant(prSelecao.competencia)});
    for (const auto &l : q.rows) {
        ConvocacaoHolerite c;
        c.codigo = l[1].AsInteger();
        c.inicio = l[3].IsNull() ? TDateTime() : l[3].AsDateTime();
        c.fim = l[4].IsNull() ? TDateTime() : l[4].AsDateTime();
        c.pagamento = l[5].IsNull() ? TDateTime() : l[5].AsDateTime();
        c.horas = l[6].AsCurrency();
        // The key holds employee, convocation and payment date but neither company nor month,
        // since the query fixes both to one value. The results of two months could not share this
        // map without one hiding the other.
        r.emplace(std::make_tuple(int(l[0].AsInteger()), c.codigo, int(l[2].AsInteger())), c);
    }
    return r;
}

namespace complementares_intermitentes_gravados {

//! The tables of one taker share of a convocation's complementary payroll split among service takers.
TabelasDaFolha TabelasDaParcela(int prConvocacao, int prOrdem, int prPagamento) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLTOMCOMPINT";
    f.mes = "BDREFTOMADOR";
    // The order has to be part of the condition. Without it the shares of one convocation and date
    // would be read together, and HoleritesRateados, which labels each payslip with the order it
    // asked for, would put them under the wrong share.
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDORDEM = " + std::to_string(prOrdem) +
              " and BDREFFC = " + std::to_string(prPagamento);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDREFFC, BDCODCONTTI";
    f.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAFCTOMINT", f.item_referencia = "BDREFVFC", f.item_valor = "BDVALVFC";
    f.vinculos = "FT_FC_INT";
    f.tipo = "Folha complementar intermitente";
    return f;
}

//! A convocation's complementary payroll stored per service taker: the convocation and its shares' orders.
struct TConvocacaoRateada {
    ConvocacaoHolerite Convocacao;
    // Ascending, because the query sorts by BDORDEM last, with one entry per share row read.
    std::vector<int> Ordens;
};

//! The payrolls of the selection stored per service taker: per employee, convocation and payment date.
std::map<std::tuple<int, int, int>, TConvocacaoRateada> ConvocacoesRateadas(const SelecaoFolha &prSelecao,
                                                                            int prPagamento) {
    std::map<std::tuple<int, int, int>, TConvocacaoRateada> r;
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, F.BDREFFC, F.BDORDEM, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, "
        "F.BDDATAPAGFC, coalesce((select sum(V.BDREFVFC) from QRHF_EMP_TVERBAFCTOMINT V join QRH_BASE_TVERBAS B on "
        "(B.BDCODVER = V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFTOMADOR = "
        "F.BDREFTOMADOR and V.BDCODCONTTI = F.BDCODCONTTI and V.BDORDEM = F.BDORDEM and V.BDREFFC = F.BDREFFC and "
        "B.BDCLAVER starting with '0.001'), 0) from QRHF_EMP_TFOLTOMCOMPINT F left join QRH_EMP_TINTERMITENTE CINT "
        "on (CINT.BDCODEMP = F.BDCODEMP and CINT.BDCODCOL = F.BDCODCOL and CINT.BDCODCONTTI = F.BDCODCONTTI) where "
        "F.BDCODEMP = ? and F.BDREFTOMADOR = ?" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")) +
            (prPagamento ? " and F.BDREFFC = " + std::to_string(prPagamento) : std::string()) +
            " order by F.BDCODCOL, F.BDCODCONTTI, F.BDREFFC, F.BDORDEM",
        {Variant(prSelecao.empresa), Variant(prSelecao.competencia)});
    // The shares' hours add up as hours when the company keeps references in hours (hh.mm).
    const bool emHoras = EmpresaComReferenciaEmHoras(prSelecao.empresa, prSelecao.competencia);
    for (const auto &l : q.rows) {
        // There is one row per share. The first one creates the entry and the next ones find it
        // again, so code, start and end are written over with equal values while hours and orders
        // accumulate. In hh.mm, shares of 3.40 and 2.30 give 6.10.
        TConvocacaoRateada &c = r[{int(l[0].AsInteger()), int(l[1].AsInteger()), int(l[2].AsInteger())}];
        c.Convocacao.codigo = l[1].AsInteger();
        c.Convocacao.inicio = l[4].IsNull() ? TDateTime() : l[4].AsDateTime();
        c.Convocacao.fim = l[5].IsNull() ? TDateTime() : l[5].AsDateTime();
        // The payment date belongs to the share and not to the convocation, so a share without one
        // leaves the date that an earlier share gave instead of wiping it.
        if (!l[6].IsNull())
            c.Convocacao.pagamento = l[6].AsDateTime();
        c.Convocacao.horas = SomaReferencias(c.Convocacao.horas, l[7].AsCurrency(), emHoras);
        c.Ordens.push_back(l[3].AsInteger());
    }
    return r;
}

//! The payslips of the payrolls stored per service taker (one per employee, convocation and payment date,
//! the sum of its shares in taker order), keyed as the whole ones; the entries' totals go to prTotais.
std::vector<std::pair<std::tuple<int, int, int>, Holerite>> HoleritesRateados(const SelecaoFolha &prSelecao,
                                                                              int prPagamento, TotaisFolha &prTotais) {
    const auto rateadas = ConvocacoesRateadas(prSelecao, prPagamento);
    if (rateadas.empty())
        return {};
    // Each share (convocation, date, order) is read as a payroll of its own, for its employees.
    std::map<std::tuple<int, int, int>, std::vector<int>> porParcela;
    // This turns the map around so that one reading serves several employees. If employees 5 and 9
    // both have convocation 1 paid on the same date in shares 1 and 2, the result is two groups
    // holding 5 and 9, and two readings instead of four.
    for (const auto &[chave, c] : rateadas)
        for (int ordem : c.Ordens)
            porParcela[{std::get<1>(chave), std::get<2>(chave), ordem}].push_back(std::get<0>(chave));
    std::map<std::tuple<int, int, int>, std::vector<std::pair<int, Holerite>>> parcelas; // payroll -> shares
    for (auto &[chave, cols] : porParcela) {
        std::sort(cols.begin(), cols.end());
        const auto [convocacao, pagamento, ordem] = chave;
        const SelecaoFolha s{prSelecao.competencia, prSelecao.empresa, false, cols};
        // The three names are structured bindings, which a C++17 lambda may not capture as they
        // are, so the capture list copies each one into a variable of the same name.
        const TotaisFolha t =
            LeFolhaGravada(TabelasDaParcela(convocacao, ordem, pagamento), s,
                           [&, convocacao = convocacao, pagamento = pagamento, ordem = ordem](const Holerite &h) {
                               // The employee moves to the front of the key here, giving the same
                               // key as the payrolls stored whole. The outer map runs by
                               // convocation, date and order, so the shares of one payroll arrive
                               // in ascending order and need no sort of their own.
                               parcelas[{h.codcol, convocacao, pagamento}].emplace_back(ordem, h);
                           });
        // Only the debit and credit of the entries are taken from a share's reading. The payslip
        // figures are added later by LePagina from the merged payslip, so adding all of t here
        // would count them twice.
        prTotais.debito += t.debito;
        prTotais.credito += t.credito;
    }
    std::set<int> taxas; // items whose reference is a rate, the same on every share
    for (const auto &l :
         ConexaoAtual()->Query("select BDCODVER from QRH_BASE_TVERBAS where BDCLAVER starting with '9.010'", {}).rows)
        taxas.insert(l[0].AsInteger());
    // Items whose references are hours (hh.mm): the shares' add up as hours.
    const std::set<int> horas = VerbasComReferenciaEmHoras(prSelecao.empresa, prSelecao.competencia);
    const auto tomadores = TomadoresDasParcelas(prSelecao.empresa, prSelecao.competencia);
    std::vector<std::pair<std::tuple<int, int, int>, Holerite>> holerites;
    for (auto &[chave, lista] : parcelas) {
        Holerite h;
        // The list has at least one share, because an entry is created only when a payslip is
        // appended to it. The fields copied from the first share describe the employee and the
        // payroll and not the share. They are read before the loop below moves the items out of
        // the shares.
        const Holerite &primeira = lista.front().second;
        h.codcol = primeira.codcol;
        h.nome = primeira.nome;
        h.tipo = primeira.tipo;
        h.folha = primeira.folha;
        h.dependentes_ir = primeira.dependentes_ir;
        h.convocacao = rateadas.at(chave).Convocacao;
        for (auto &[ordem, p] : lista) {
            ParcelaTomadorHolerite parcela;
            parcela.ordem = ordem;
            // When no taker is known for this employee and order, the share keeps its order and
            // amounts and only the taker and the cost centre stay at their defaults.
            if (const auto t = tomadores.find({h.codcol, ordem}); t != tomadores.end()) {
                parcela.tomador = t->second.first;
                parcela.centro_custo = t->second.second;
            }
            for (const ItemHolerite &i : p.itens) {
                // Items are merged by code, and a code met for the first time is appended, so the
                // merged payslip lists them in the order the shares first show them.
                auto item = std::find_if(h.itens.begin(), h.itens.end(),
                                         [&](const ItemHolerite &x) { return x.verba == i.verba; });
                if (item == h.itens.end())
                    h.itens.push_back(i);
                else {
                    // A rate of 11.00 on two shares stays 11.00 and does not become 22.00, so the
                    // larger is kept. Hour references carry at sixty, 0.50 and 0.20 making 1.10,
                    // and the others add as plain numbers. The value below is added in each of
                    // these cases.
                    item->referencia = taxas.count(i.verba)
                                           ? std::max(item->referencia, i.referencia)
                                           : SomaReferencias(item->referencia, i.referencia, horas.count(i.verba) > 0);
                    item->valor += i.valor;
                }
            }
            // The move has to follow the loop above, which copies from these items; done earlier,
            // it would leave the merged payslip without them.
            parcela.itens = std::move(p.itens);
            parcela.proventos = p.proventos, parcela.descontos = p.descontos, parcela.liquido = p.liquido;
            parcela.base_inss = p.base_inss, parcela.inss = p.inss, parcela.base_irrf = p.base_irrf;
            parcela.irrf = p.irrf, parcela.base_fgts = p.base_fgts, parcela.fgts = p.fgts;
            h.proventos += p.proventos, h.descontos += p.descontos, h.liquido += p.liquido;
            h.base_inss += p.base_inss, h.inss += p.inss, h.base_irrf += p.base_irrf, h.irrf += p.irrf;
            h.base_fgts += p.base_fgts, h.fgts += p.fgts;
            h.tomadores.push_back(std::move(parcela));
        }
        holerites.emplace_back(chave, std::move(h));
    }
    return holerites;
}

} // namespace complementares_intermitentes_gravados

//! The complementary payrolls of intermittent convocations of a month: of one payment date (prPagamento,
//! YYYYMMDD), which the commands calculate, or (0) of every date, which they read and delete.
class TFolhaComplementarIntermitenteTipo final : public TTipoDeFolha {
public:
    explicit TFolhaComplementarIntermitenteTipo(int prPagamento = 0) : FPagamento(prPagamento) {}
    std::string Nome() const override { return "complementar-intermitente"; }
    std::string Descricao() const override { return "folha complementar intermitente"; }
    bool Feminino() const override { return true; }
    TDateTime Pagamento() const override { return FPagamento ? DataDaChave(FPagamento) : TDateTime(); }
    //! The month (FRefFolhaNormal) and the agreement are the run's, set by the host before the selection.
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        // Without a payment date there is nothing to calculate, so the kind for every date gives a
        // null pointer, and a caller has to test for it before use.
        if (!FPagamento)
            return nullptr;
        auto *c = TCalculo::Create<TCalculo_FolhaComplementarIntermitente>(prOwner);
        // The calculation takes the date both as a TDateTime and as the YYYYMMDD number. Both come
        // from FPagamento, so they cannot name different days.
        c->FDataPagFolhaComp = DataDaChave(FPagamento);
        c->FRefFolhaComp = FPagamento;
        return c;
    }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        // The date is passed twice per half: with 0 the test ? = 0 holds and every date matches,
        // with 20240315 it fails and only BDREFFC decides. The union gives an employee once even
        // when he has payrolls in both tables.
        for (const auto &l : ConexaoAtual()
                                 ->Query("select distinct BDCODCOL from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0) union "
                                         "select BDCODCOL from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and "
                                         "BDREFTOMADOR = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0)",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte),
                                          Variant(FPagamento), Variant(FPagamento), Variant(prEmp), Variant(prRef),
                                          Variant(prDe), Variant(prAte), Variant(FPagamento), Variant(FPagamento)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    std::set<std::pair<int, int>> LinhasGravadas(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<std::pair<int, int>> r;
        // The conditions and parameters are those of Gravados and the two have to change together.
        // The result is finer: an employee with two convocations gives two pairs here and one code
        // there.
        for (const auto &l : ConexaoAtual()
                                 ->Query("select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? "
                                         "and BDREFFN = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0) "
                                         "union select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLTOMCOMPINT where "
                                         "BDCODEMP = ? and BDREFTOMADOR = ? and BDCODCOL between ? and ? and "
                                         "(BDREFFC = ? or ? = 0)",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte),
                                          Variant(FPagamento), Variant(FPagamento), Variant(prEmp), Variant(prRef),
                                          Variant(prDe), Variant(prAte), Variant(FPagamento), Variant(FPagamento)})
                                 .rows)
            r.emplace(l[0].AsInteger(), l[1].AsInteger());
        return r;
    }
    //! An employee is stored whole when every convocation of the month with an intermittent payroll has
    //! its complementary payroll of the date.
    std::set<int> GravadosPorInteiro(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        // The inner union lists the month's unmarked intermittent payrolls, whole or split. For
        // each one the iif gives 0 if a complementary payroll exists in either table and 1 if not,
        // and the having keeps employees whose sum is 0. With convocations 1 and 2 and a
        // complementary payroll only for 1, the sum is 1 and the employee is left out. An employee
        // without an intermittent payroll forms no group and does not appear either.
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select F.BDCODCOL from (select BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI from "
                         "QRHF_EMP_TFOLHAINT where BDTAGFN is null union select BDCODEMP, BDCODCOL, BDREFTOMADOR, "
                         "BDCODCONTTI from QRHF_EMP_TFOLHATOMINT where BDTAGFT is null) F where F.BDCODEMP = ? and "
                         "F.BDREFFN = ? and F.BDCODCOL between ? and ? group by F.BDCODCOL having "
                         "sum(iif(exists (select 1 from QRHF_EMP_TFOLHACOMPINT C where C.BDCODEMP = F.BDCODEMP and "
                         "C.BDCODCOL = F.BDCODCOL and C.BDREFFN = F.BDREFFN and C.BDCODCONTTI = F.BDCODCONTTI and "
                         "(C.BDREFFC = ? or ? = 0)) or exists (select 1 from QRHF_EMP_TFOLTOMCOMPINT T where "
                         "T.BDCODEMP = F.BDCODEMP and T.BDCODCOL = F.BDCODCOL and T.BDREFTOMADOR = F.BDREFFN and "
                         "T.BDCODCONTTI = F.BDCODCONTTI and (T.BDREFFC = ? or ? = 0)), 0, 1)) = 0",
                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(FPagamento),
                          Variant(FPagamento), Variant(FPagamento), Variant(FPagamento)})
                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    //! One payslip per convocation and payment date, in employee, convocation and date order, each with
    //! what the convocation's earlier payrolls paid and the convocation calculated again; gathered and
    //! sorted a page of employees at a time.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        std::set<int> cols;
        if (!prSelecao.apenas_tomadores)
            for (const auto &c : Convocacoes(prSelecao, FPagamento))
                cols.insert(std::get<0>(c.first));
        for (const auto &c : complementares_intermitentes_gravados::ConvocacoesRateadas(prSelecao, FPagamento))
            cols.insert(std::get<0>(c.first));
        // LePagina sorts only within its page, so the order over the whole selection rests on the
        // pages following one another by employee. The set helps here by holding each employee
        // once, in ascending order.
        return LePorPaginasDeColaboradores(prSelecao, cols,
                                           [&](const SelecaoFolha &s) { return LePagina(s, prVisita); });
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        // Both maps have one entry per employee, convocation and payment date, so a payroll split
        // into three shares counts as one, just as it is shown as one payslip.
        return (prSelecao.apenas_tomadores ? 0 : int(Convocacoes(prSelecao, FPagamento).size())) +
               int(complementares_intermitentes_gravados::ConvocacoesRateadas(prSelecao, FPagamento).size());
    }

private:
    //! The payslips of a page of employees, sorted, handed to the visitor.
    TotaisFolha LePagina(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const {
        const auto convocacoes = prSelecao.apenas_tomadores ? std::map<std::tuple<int, int, int>, ConvocacaoHolerite>()
                                                            : Convocacoes(prSelecao, FPagamento);
        // Employees who share a convocation number and a payment date are read with one statement.
        // The number alone does not identify a payroll, which is why the key is built again with
        // the employee for each payslip.
        std::map<std::pair<int, int>, std::vector<int>> grupos; // (convocation, payment key) -> employees
        for (const auto &[chave, c] : convocacoes)
            grupos[{std::get<1>(chave), std::get<2>(chave)}].push_back(std::get<0>(chave));
        TotaisFolha totais;
        std::vector<std::pair<std::tuple<int, int, int>, Holerite>> holerites;
        for (auto &[grupo, cols] : grupos) {
            std::sort(cols.begin(), cols.end());
            const SelecaoFolha s{prSelecao.competencia, prSelecao.empresa, false, cols};
            totais.Soma(LeFolhaGravada(TabelasDaConvocacao(grupo.first, grupo.second), s, [&](const Holerite &h) {
                const auto chave = std::make_tuple(h.codcol, grupo.first, grupo.second);
                holerites.emplace_back(chave, h);
                // This reference holds only until the next element is appended, as the vector may
                // then move its contents. It is used within this one callback and must not be kept
                // beyond it.
                Holerite &novo = holerites.back().second;
                novo.convocacao = convocacoes.at(chave);
                // Without a visitor only the totals are wanted, and leaving here saves the several
                // queries that Anterior runs for each payslip.
                if (!prVisita)
                    return;
                ComplementarHolerite c;
                c.pagamento = DataDaChave(grupo.second);
                c.anterior = Anterior(prSelecao.empresa, h.codcol, prSelecao.competencia, grupo.first, grupo.second);
                // The recalculated figures are the earlier ones plus this payroll: with earnings
                // of 1000.00 before and 80.00 now, the payslip shows 1000.00 as earlier and
                // 1080.00 as recalculated.
                c.recalculado = c.anterior;
                Soma(c.recalculado, h);
                novo.complementar = c;
            }));
        }
        // The payrolls split among service takers: one payslip each, the sum of its shares.
        for (auto &[chave, h] :
             complementares_intermitentes_gravados::HoleritesRateados(prSelecao, FPagamento, totais)) {
            // HoleritesRateados has already added the entries' debit and credit to the totals, and
            // this call adds the merged payslip, once for all its shares.
            totais.Soma(h);
            if (prVisita) {
                ComplementarHolerite c;
                c.pagamento = DataDaChave(std::get<2>(chave));
                c.anterior = Anterior(prSelecao.empresa, h.codcol, prSelecao.competencia, std::get<1>(chave),
                                      std::get<2>(chave));
                c.recalculado = c.anterior;
                Soma(c.recalculado, h);
                h.complementar = c;
            }
            holerites.emplace_back(chave, std::move(h));
        }
        // Whole and split payrolls were gathered one after the other and are put in a common order
        // here. Only the keys are compared, so a payslip needs no ordering of its own. The visitor
        // runs after this, when the whole page has been read.
        std::sort(holerites.begin(), holerites.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        if (prVisita)
            for (const auto &h : holerites)
                prVisita(h.second);
        return totais;
    }

public:
    bool RateadaPorTomador() const override { return true; }
    std::string VerificaExclusao(int, const std::vector<int> &, int) const override {
        return "A folha complementar intermitente se exclui pela data de pagamento: informe --pagamento AAAA-MM-DD.";
    }
    // Does nothing, because the arguments carry no payment date and a month alone does not say
    // which payroll is meant. The deletion by date is done by ExcluiComplementaresIntermitentes.
    void Exclui(int, const std::vector<int> &, int) const override {}
    //! The payrolls paid in the months: whole, and the shares of those split among service takers.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        const Variant e(prEmp), de(PrimeiroDiaMes(prDe)), ate(UltimoDiaMes(prAte));
        // Here each share counts by itself, so a payroll split into three gives 3, unlike in
        // ContaHolerites. The period is that of the payment date and not the payroll's month.
        // RDB$DATABASE has exactly one row in Firebird, so the sum comes back once and reading row
        // 0 is sound even when both counts are 0.
        return ConexaoAtual()
            ->Query("select (select count(*) from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDDATAPAGFC between "
                    "? and ?) + (select count(*) from QRHF_EMP_TFOLTOMCOMPINT where BDCODEMP = ? and BDDATAPAGFC "
                    "between ? and ?) from RDB$DATABASE",
                    {e, de, ate, e, de, ate})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    }
    //! The payrolls split among service takers are posted again share by share, after the others.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        return RecontabilizaComParcelas(prEmp, prDe, prAte, prLista, [] {
            return std::unique_ptr<TCalculoPadraoMGR>(TQRHF_EMP_TFOLTOMCOMPINTMGR::CreateMgr(nullptr));
        });
    }
    //! The entries of the payrolls paid in the months, through their links.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        // The bounds are day keys: 202402 gives 20240201 and 20240231. The upper one need not be a
        // real day, since the numbers are only compared and no day of a month exceeds 31.
        const Variant e(prEmp), de(prDe * 100 + 1), ate(prAte * 100 + 31);
        std::string vinculos;
        // The union removes repeated keys, so a ledger entry reached through two link tables is
        // summed once. Each table adds three question marks, and the query below passes company
        // and bounds six times for the six tables; a seventh table needs one more set.
        for (const char *t :
             {"TOL_QRHF_EMP_TCALC_FN_FC_INT", "TOL_QRHF_EMP_TVERBA_FCINT", "TOL_QRHF_EMP_TFGTS_FC_INT",
              "TOL_QRHF_EMP_TCALC_FT_FC_INT", "TOL_QRHF_EMP_TVERBA_FT_FC_INT", "TOL_QRHF_EMP_TFGTS_FT_FC_INT"})
            vinculos += std::string(vinculos.empty() ? "" : " union ") + "select BDCHAVE from " + t +
                        " where BDCODEMP = ? and BDREFFC between ? and ?";
        const auto q = ConexaoAtual()->Query(
            "select count(*), coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from (" + vinculos +
                ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)",
            {e, de, ate, e, de, ate, e, de, ate, e, de, ate, e, de, ate, e, de, ate});
        TLancamentosGravados t;
        t.lancamentos = q.rows.at(0).at(0).AsInteger();
        t.debito = q.rows.at(0).at(1).AsCurrency();
        t.credito = q.rows.at(0).at(2).AsCurrency();
        return t;
    }

private:
    int FPagamento; //!< YYYYMMDD; 0: every date
};

} // namespace

std::string VerificaExclusaoComplementarIntermitente(int prEmp, const std::vector<int> &prCols, int prRef,
                                                     int prPagamento) {
    // The first obstacle found is returned as the message and an empty text means that the
    // deletion may go ahead. A closed period is tested first because it blocks the deletion
    // whatever is stored.
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    if (Gravadas(prEmp, prCols, prRef, prPagamento).empty())
        return "Não há folha complementar intermitente de " + MesAno(prRef) + " paga em " + DiaDaChave(prPagamento) +
               (prCols.empty() ? "" : " destes colaboradores") + " na empresa " + std::to_string(prEmp) + ".";
    // A later payroll of the same convocation and month deducted what this one paid: it goes first.
    // The payrolls whole and split among service takers alike.
    const std::string todas = "(select BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC from QRHF_EMP_TFOLHACOMPINT "
                              "union select BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDREFFC from "
                              "QRHF_EMP_TFOLTOMCOMPINT)";
    // Each payroll of the date is joined to the later ones of the same employee, convocation and
    // month. With payrolls of 20240310 and 20240405, asking about the first finds 20240405 and
    // refuses, while asking about the second finds nothing. If several follow, min names the
    // nearest one, so a chain has to be undone from its latest date backwards.
    const auto q = ConexaoAtual()->Query(
        "select min(L.BDREFFC) from " + todas + " F join " + todas +
            " L on (L.BDCODEMP = F.BDCODEMP and L.BDCODCOL = F.BDCODCOL and L.BDREFFN = F.BDREFFN and L.BDCODCONTTI "
            "= F.BDCODCONTTI and L.BDREFFC > F.BDREFFC) where F.BDCODEMP = ? and F.BDREFFN = ? and F.BDREFFC = ?" +
            CondicaoColaboradores(prCols, "F.BDCODCOL"),
        {Variant(prEmp), Variant(prRef), Variant(prPagamento)});
    // An aggregate without group by gives one row even when nothing matches, so row 0 exists and a
    // null in it means that no later payroll was found.
    if (!q.rows.at(0).at(0).IsNull())
        return "Há folha complementar intermitente de " + MesAno(prRef) + " paga depois, em " +
               DiaDaChave(q.rows.at(0).at(0).AsInteger()) + ", que descontou o que esta pagou: exclua-a antes.";
    return "";
}

int ContaComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    // Employees are counted and not convocations: the pairs (5, 1), (5, 2) and (9, 1) give 2.
    std::set<int> cols;
    for (const auto &[col, conv] : Gravadas(prEmp, prCols, prRef, prPagamento))
        cols.insert(col);
    return int(cols.size());
}

std::vector<std::string> ExcluiComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef,
                                                           int prPagamento) {
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> mgr(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    // The list is read in full before the first deletion, so removing rows does not disturb the
    // loop. ExcluiCalc takes company, employee, payment date, convocation and month, an order
    // unlike that of the functions here, and as the five arguments are integers a swap would go
    // unnoticed by the compiler.
    for (const auto &[col, conv] : Gravadas(prEmp, prCols, prRef, prPagamento))
        mgr->ExcluiCalc(prEmp, col, prPagamento, conv, prRef);
    return {};
}

const TTipoDeFolha &TipoDeFolhaComplementarIntermitente() {
    // Built on the first call, which C++ makes safe between threads, and with the default date 0,
    // so it covers every payment date and its CriaCalculo gives null.
    static const TFolhaComplementarIntermitenteTipo tipo;
    return tipo;
}

const TTipoDeFolha &TipoDeFolhaComplementarIntermitente(int prPagamento) {
    // One kind per date for the program's life (a run names one or two).
    static std::mutex trava;
    static std::map<int, std::unique_ptr<const TFolhaComplementarIntermitenteTipo>> tipos;
    // The lock covers both the search and the insertion, as operator[] changes the map when the
    // date is new. The object sits behind a unique_ptr and no entry is removed, so the reference
    // returned stays valid after the lock is released and while other dates are added.
    const std::lock_guard<std::mutex> guarda(trava);
    auto &tipo = tipos[prPagamento];
    if (!tipo)
        tipo = std::make_unique<const TFolhaComplementarIntermitenteTipo>(prPagamento);
    return *tipo;
}

} // namespace folha
