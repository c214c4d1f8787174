/*
 * Reads one month's 13th-salary provision of a company from its stored lines and hands over one
 * result per employee, with running totals. The codes that have lines are listed first, then taken
 * in pages. For each page three queries (the month's lines, the previous month's balance, the
 * postings) fill maps keyed by employee, which are then joined into the balance, provision,
 * payment, adjustment and posting figures. LeProvisao13PorPaginas passes each employee to a
 * callback and keeps only totals, while LeProvisao13 runs it with a callback that collects
 * everyone in memory.
 */
#include "payroll/vacation/uProvisao13Consulta.h"

#include "payroll/vacation/uProvisaoPorPaginas.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace folha {

// Adds field by field; an amount added to the struct must also enter operator-=, operator== and
// the column order in Valores, or it drops out of sums and comparisons.
ValoresProvisao13 &ValoresProvisao13::operator+=(const ValoresProvisao13 &o) {
    valor += o.valor;
    fgts += o.fgts;
    inss += o.inss;
    terc_fpas += o.terc_fpas;
    cnae_rat += o.cnae_rat;
    ratapo += o.ratapo;
    pis += o.pis;
    return *this;
}

ValoresProvisao13 &ValoresProvisao13::operator-=(const ValoresProvisao13 &o) {
    valor -= o.valor;
    fgts -= o.fgts;
    inss -= o.inss;
    terc_fpas -= o.terc_fpas;
    cnae_rat -= o.cnae_rat;
    ratapo -= o.ratapo;
    pis -= o.pis;
    return *this;
}

// Exact comparison of the seven amounts, with no tolerance.
bool ValoresProvisao13::operator==(const ValoresProvisao13 &o) const {
    return valor == o.valor && fgts == o.fgts && inss == o.inss && terc_fpas == o.terc_fpas && cnae_rat == o.cnae_rat &&
           ratapo == o.ratapo && pis == o.pis;
}

std::string NomeTipoProvisao13(TTipoProvisao13 prTipo) {
    // Indexed by the ordinal of the kind, so the names must stay in the enum's order: position 5
    // is tp13Saldo, for instance.
    static const char *const nomes[] = {"tp13Principal",
                                        "tp13Pago",
                                        "tp13PagoAd13",
                                        "tp13Pago13Sal",
                                        "tp13PagoRescisao",
                                        "tp13Saldo",
                                        "tp13_1_12Avos",
                                        "tp13Acerto",
                                        "tp13AcertoTransf",
                                        "tp13AcertoTransfEmp",
                                        "tp13AcertoPagto",
                                        "tp13AcertoPagtoTransf",
                                        "tp13AcertoPagtoTransfEmp",
                                        "tp13PagoMes",
                                        "tp13SaldoInicial",
                                        "tp13PagoMesAd13",
                                        "tp13PagoMes13Sal",
                                        "tp13PagoMesRescisao",
                                        "tp13PagoMesesAnteriores",
                                        "tp13AcertoTributacao",
                                        "tp13Zerado"};
    const int i = Ord(prTipo);
    // A value outside the table comes back as its number: with 21 names, 20 gives "tp13Zerado" and
    // 21 gives "21".
    return i >= 0 && i < int(std::size(nomes)) ? nomes[i] : std::to_string(i);
}

namespace {

using T = TTipoProvisao13;

//! The seven amounts of a row read from column `primeira` on (the table keeps them as floating point).
ValoresProvisao13 Valores(const std::vector<Variant> &r, size_t primeira) {
    // The offsets follow the field order of ValoresProvisao13, so each query must select its seven
    // amounts in that same order. A row that is too short throws at r.at.
    auto v = [&](size_t i) { return Currency::FromDouble(r.at(primeira + i).AsFloat()); };
    return {v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
}

//! The sum of the employee's lines of the kinds.
ValoresProvisao13 Soma(const ColaboradorProvisao13 &c, std::initializer_list<T> tipos) {
    // Kinds the employee has no line of add nothing, so the result is zero when none match.
    ValoresProvisao13 s;
    for (const LinhaConsultaProvisao13 &l : c.linhas)
        if (std::find(tipos.begin(), tipos.end(), l.tipo) != tipos.end())
            s += l.valores;
    return s;
}

// Tells a stored line of zero from no line at all, which Soma cannot do.
bool Tem(const ColaboradorProvisao13 &c, T tipo) {
    return std::any_of(c.linhas.begin(), c.linhas.end(),
                       [&](const LinhaConsultaProvisao13 &l) { return l.tipo == tipo; });
}

} // namespace

size_t LeProvisao13PorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                              const std::function<void(const ColaboradorProvisao13 &)> &prColaborador,
                              ConsultaProvisao13 &prTotais, int prPagina) {
    ConsultaProvisao13 &r = prTotais;
    // Whatever the caller had in prTotais is discarded. Only the totals are filled here; its
    // employee list stays empty.
    r = ConsultaProvisao13{};
    r.empresa = prEmp;
    r.competencia = prRef;
    // An empty prCols selects every employee; repeated codes collapse in the set.
    const std::set<int> pedidos(prCols.begin(), prCols.end());
    auto pedido = [&](int col) { return pedidos.empty() || pedidos.count(col) > 0; };
    TConexao &con = *ConexaoAtual();

    // The employees with lines of the month, in code order; their lines are read a page of codes at a time,
    // so that what is held is a page's, however many the month has.
    const std::vector<int> codigos =
        ColaboradoresComProvisao("QRHF_EMP_TPROVISAO13", "BDREFP13", prEmp, prRef, pedidos);
    // A page's lines are reached by the key's employee codes (the month's index would read the whole
    // month for each page: its month is matched as an expression).
    PorPaginasDeCodigos(codigos, prPagina, [&](int prDe, int prAte) {
        const Variant de(prDe), ate(prAte);
        // A line of a kind can be stored once per cost centre: the kinds are summed.
        std::map<int, ColaboradorProvisao13> porCol;
        // Keyed by employee and kind, so an employee's lines come out in order of kind, one per
        // kind.
        std::map<std::pair<int, int>, ValoresProvisao13> linhas;
        for (const auto &l :
             con.Query("select P.BDCODCOL, P.BDLINHAP13, P.BDPROPP13, C.BDNOMCOL, P.BDVLR13SALP13, P.BDFGTSP13, "
                       "P.BDINSSP13, P.BDTERCFPASP13, P.BDCNAERATP13, P.BDRATAPOP13, P.BDPISP13 "
                       "from QRHF_EMP_TPROVISAO13 P left join QRH_EMP_TCOLCON C on (C.BDCODEMP = "
                       "P.BDCODEMP and C.BDCODCOL = P.BDCODCOL) where P.BDCODEMP = ? and "
                       "P.BDREFP13 + 0 = ? and P.BDCODCOL between ? and ? order by P.BDCODCOL, P.BDLINHAP13",
                       {Variant(prEmp), Variant(prRef), de, ate})
                 .rows) {
            const int col = l[0].AsInteger();
            // The query takes the whole range of codes: with 10 and 20 requested, a page from 10
            // to 20 also brings 15, which is dropped here.
            if (!pedido(col))
                continue;
            ColaboradorProvisao13 &c = porCol[col];
            c.codcol = col;
            c.nome = l[3].AsString();
            // The largest value is kept, not the sum: two cost centres with 5 each give 5, not 10.
            c.avos = std::max(c.avos, l[2].AsInteger());
            linhas[{col, l[1].AsInteger()}] += Valores(l, 4);
        }
        for (const auto &[chave, valores] : linhas)
            porCol[chave.first].linhas.push_back({static_cast<T>(chave.second), valores});

        // The balance the previous month left.
        std::map<int, ValoresProvisao13> saldoAnterior;
        for (const auto &l : con.Query("select P.BDCODCOL, P.BDVLR13SALP13, P.BDFGTSP13, P.BDINSSP13, P.BDTERCFPASP13, "
                                       "P.BDCNAERATP13, P.BDRATAPOP13, P.BDPISP13 "
                                       "from QRHF_EMP_TPROVISAO13 P where P.BDCODEMP = ? and P.BDREFP13 + 0 = ? and "
                                       "P.BDLINHAP13 = 5 and P.BDCODCOL between ? and ?",
                                       {Variant(prEmp), Variant(IncReferencia(prRef, -1)), de, ate})
                                 .rows)
            saldoAnterior[l[0].AsInteger()] += Valores(l, 1);

        // The month's postings of each employee (each posting key is linked to one employee).
        std::map<int, std::pair<Currency, Currency>> lancamentos;
        // Grouping leaves one row per employee, so plain assignment is enough; coalesce turns a
        // sum of only nulls into zero.
        for (const auto &l :
             con.Query("select K.BDCODCOL, coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) "
                       "from TOL_QRHF_EMP_TPROV13_DET K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = "
                       "K.BDCHAVE) where K.BDCODEMP = ? and K.BDREFP13 = ? and K.BDCODCOL between ? and ? "
                       "group by K.BDCODCOL",
                       {Variant(prEmp), Variant(prRef), de, ate})
                 .rows)
            lancamentos[l[0].AsInteger()] = {l[1].AsCurrency(), l[2].AsCurrency()};

        // Only employees with lines in the month are in porCol: a previous balance or postings
        // alone produce no result.
        for (auto &[col, c] : porCol) {
            // The presence of a tp13SaldoInicial line decides, not its amount: with 300 there and
            // 280 left by the previous month the result is 300, and a stored zero also wins. With
            // neither, the lookup yields zero.
            c.saldo_anterior = Tem(c, T::tp13SaldoInicial) ? Soma(c, {T::tp13SaldoInicial}) : saldoAnterior[col];
            c.provisao = Soma(c, {T::tp13_1_12Avos});
            c.pago = Soma(c, {T::tp13PagoMes});
            c.ajuste = Soma(c, {T::tp13Acerto, T::tp13AcertoTransf, T::tp13AcertoTransfEmp, T::tp13AcertoTributacao});
            // Adjustments to payments count against the provision: 50 of tp13Acerto and 20 of
            // tp13AcertoPagto give 30.
            c.ajuste -= Soma(c, {T::tp13AcertoPagto, T::tp13AcertoPagtoTransf, T::tp13AcertoPagtoTransfEmp});
            // Read from the stored line, not worked out from the figures above, so nothing here
            // forces them to agree.
            c.saldo = Soma(c, {T::tp13Saldo});
            const auto it = lancamentos.find(col);
            if (it != lancamentos.end()) {
                c.debito = it->second.first;
                c.credito = it->second.second;
            }
            r.saldo_anterior += c.saldo_anterior;
            r.provisao += c.provisao;
            r.pago += c.pago;
            r.ajuste += c.ajuste;
            r.saldo += c.saldo;
            r.debito += c.debito;
            r.credito += c.credito;
            // The totals already include this employee when the callback runs. The reference
            // points into the page's map, so a callback that keeps the employee must copy it.
            prColaborador(c);
        }
    });
    // Counts the codes listed at the start, not the calls made to the callback.
    return codigos.size();
}

ConsultaProvisao13 LeProvisao13(int prEmp, int prRef, const std::vector<int> &prCols) {
    ConsultaProvisao13 r;
    std::vector<ColaboradorProvisao13> colaboradores;
    LeProvisao13PorPaginas(
        prEmp, prRef, prCols, [&](const ColaboradorProvisao13 &c) { colaboradores.push_back(c); }, r);
    // Attached after the reading, since the paged read resets r when it starts.
    r.colaboradores = std::move(colaboradores);
    return r;
}

} // namespace folha
