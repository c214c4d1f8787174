/*
 * Reads a month's stored vacation provision back and rebuilds its movement per employee and
 * acquisition period. The employee codes are found first and then visited in page ranges. For each
 * page, three queries bring the month's lines, the last earlier balance of each period and the
 * month's postings, and maps keyed by employee and period start join them. Periods add up into
 * their employee and employees into the totals, and each finished employee goes to a callback.
 * LeProvisaoFerias is the same read with a callback that collects the employees in a list.
 */
#include "payroll/vacation/uProvisaoFeriasConsulta.h"

#include "payroll/vacation/uProvisaoPorPaginas.h"
#include "platform/Referencia.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace folha {

ValoresProvisaoFerias &ValoresProvisaoFerias::operator+=(const ValoresProvisaoFerias &o) {
    ferias += o.ferias;
    um_terco += o.um_terco;
    fgts += o.fgts;
    inss += o.inss;
    terc_fpas += o.terc_fpas;
    cnae_rat += o.cnae_rat;
    ratapo += o.ratapo;
    pis += o.pis;
    return *this;
}

ValoresProvisaoFerias &ValoresProvisaoFerias::operator-=(const ValoresProvisaoFerias &o) {
    ferias -= o.ferias;
    um_terco -= o.um_terco;
    fgts -= o.fgts;
    inss -= o.inss;
    terc_fpas -= o.terc_fpas;
    cnae_rat -= o.cnae_rat;
    ratapo -= o.ratapo;
    pis -= o.pis;
    return *this;
}

// The balance is summed as stored, like the other four parts, and is not recomputed from them.
MovimentoProvisaoFerias &MovimentoProvisaoFerias::operator+=(const MovimentoProvisaoFerias &o) {
    saldo_anterior += o.saldo_anterior;
    provisao += o.provisao;
    pago += o.pago;
    ajuste += o.ajuste;
    saldo += o.saldo;
    return *this;
}

std::string NomeTipoProvisaoFerias(TTipoProvisaoFerias prTipo) {
    // The position of a name is the ordinal of its kind, so this list must keep the order of the
    // enumeration: 3 gives "tpFerSaldo". A number beyond the list comes back as digits, 17 as
    // "17".
    static const char *const nomes[] = {"tpFerPrincipal",
                                        "tpFerPago",
                                        "tpFerPagoRescisao",
                                        "tpFerSaldo",
                                        "tpFer_1_12Avos",
                                        "tpFerAcerto",
                                        "tpFerAcertoTransf",
                                        "tpFerAcertoTransfEmp",
                                        "tpFerAcertoPagto",
                                        "tpFerAcertoPagtoTransf",
                                        "tpFerAcertoPagtoTransfEmp",
                                        "tpFerPagoMes",
                                        "tpFerSaldoInicial",
                                        "tpFerPagoMesesAnteriores",
                                        "tpFerAcertoTributacao",
                                        "tpFerZerado",
                                        "tpFerPagoMesRescisao"};
    const int i = Ord(prTipo);
    return i >= 0 && i < int(std::size(nomes)) ? nomes[i] : std::to_string(i);
}

// Walks the twelfths until one ends after the month. A start on 10 January 2024 seen from March
// 2024 has two whole twelfths, ending on 9 February and 9 March; the third has 22 days by 31 March
// (10 to 31) and counts, giving 3. A start on 20 January has only 12 days in its last fraction and
// gives 2.
int AvosPeriodoAquisitivo(TDateTime prInicio, int prRef) {
    int ano, mes, dia;
    prInicio.DecodeDate(ano, mes, dia);
    const TDateTime fim = UltimoDiaMes(prRef);
    int avos = 0;
    // Each twelfth runs from the day of the start to the day before in the next month.
    for (TDateTime de = prInicio; avos < 12;) {
        const int m = mes + avos + 1;
        // Months past December roll into the next year: a start in November with two twelfths
        // counted gives m = 14, which is February of the following year.
        const int a = ano + (m - 1) / 12, mm = (m - 1) % 12 + 1;
        // The day is cut to the length of the month but always taken from the original start, so a
        // short month does not shift the later ones. From 31 January 2023 the first twelfth ends
        // on 27 February and the second on 30 March.
        const TDateTime ate = TDateTime::EncodeDate(a, mm, std::min(dia, DaysInMonth(a, mm))) - 1;
        if (ate > fim) {
            if (fim - de + 1 >= 15)
                ++avos;
            break;
        }
        ++avos;
        de = ate + 1;
    }
    return prInicio > fim ? 0 : avos;
}

namespace {

using T = TTipoProvisaoFerias;

//! The eight amounts of a row read from column `primeira` on (the table keeps them as floating point).
ValoresProvisaoFerias ValoresPFer(const std::vector<Variant> &r, size_t primeira) {
    // The amounts are taken by position, so the row must hold all eight from this index on; a
    // shorter row makes at() throw.
    auto v = [&](size_t i) { return Currency::FromDouble(r.at(primeira + i).AsFloat()); };
    return {v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7)};
}

// A kind without a line adds nothing, so a period with none of the kinds asked for gives zeros.
ValoresProvisaoFerias SomaPFer(const PeriodoProvisaoFerias &p, std::initializer_list<T> tipos) {
    ValoresProvisaoFerias s;
    for (const LinhaConsultaProvisaoFerias &l : p.linhas)
        if (std::find(tipos.begin(), tipos.end(), l.tipo) != tipos.end())
            s += l.valores;
    return s;
}

// Tells a line that is missing from one stored with zeros, which a sum cannot do.
bool TemPFer(const PeriodoProvisaoFerias &p, T tipo) {
    return std::any_of(p.linhas.begin(), p.linhas.end(),
                       [&](const LinhaConsultaProvisaoFerias &l) { return l.tipo == tipo; });
}

// The order must be that of the fields of ValoresProvisaoFerias, because ValoresPFer fills them by
// position; swapping two columns here would swap two charges without any error.
const char *const kValoresPFer = "P.BDFERIASPFER, P.BDUMTERCOPFER, P.BDFGTSPFER, P.BDINSSPFER, P.BDTERCFPASPFER, "
                                 "P.BDCNAERATPFER, P.BDRATAPOPFER, P.BDPISPFER";

} // namespace

// The totals are cleared on entry and complete only on return. The employee given to the callback
// lives in the page's map and goes away with it, so a callback that keeps him must copy him.
size_t LeProvisaoFeriasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                                  const std::function<void(const ColaboradorProvisaoFerias &)> &prColaborador,
                                  ConsultaProvisaoFerias &prTotais, int prPagina) {
    ConsultaProvisaoFerias &r = prTotais;
    r = ConsultaProvisaoFerias{};
    r.empresa = prEmp;
    r.competencia = prRef;
    const std::set<int> pedidos(prCols.begin(), prCols.end());
    auto pedido = [&](int col) { return pedidos.empty() || pedidos.count(col) > 0; };
    TConexao &con = *ConexaoAtual();

    // The employees with lines of the month, in code order; their lines are read a page of codes at a time,
    // so that what is held is a page's, however many the month has. A page's lines are reached by the key's
    // employee codes (the month's index would read the whole month for each page: its month is matched as
    // an expression).
    const std::vector<int> codigos =
        ColaboradoresComProvisao("QRHF_EMP_TPROVISAOFERIAS", "BDREFPFER", prEmp, prRef, pedidos);
    PorPaginasDeCodigos(codigos, prPagina, [&](int prDe, int prAte) {
        const Variant de(prDe), ate(prAte);
        // A line of a kind can be stored once per cost centre: the kinds are summed per period.
        using Chave = std::pair<int, double>; // employee, period start
        std::map<int, ColaboradorProvisaoFerias> porCol;
        std::map<Chave, PeriodoProvisaoFerias> periodos;
        std::map<std::tuple<int, double, int>, ValoresProvisaoFerias> linhas;
        for (const auto &l :
             con.Query(std::string("select P.BDCODCOL, P.BDINIPERAQUISPFER, P.BDDATAVENCPFER, P.BDLINHAPFER, "
                                   "C.BDNOMCOL, ") +
                           kValoresPFer +
                           " from QRHF_EMP_TPROVISAOFERIAS P left join QRH_EMP_TCOLCON C on (C.BDCODEMP = "
                           "P.BDCODEMP and C.BDCODCOL = P.BDCODCOL) where P.BDCODEMP = ? and P.BDREFPFER + 0 = ? "
                           "and P.BDCODCOL between ? and ? order by P.BDCODCOL, P.BDINIPERAQUISPFER, P.BDLINHAPFER",
                       {Variant(prEmp), Variant(prRef), de, ate})
                 .rows) {
            const int col = l[0].AsInteger();
            // The page's range can cover codes nobody asked for: with 10 and 30 requested, a range
            // from 10 to 30 also reads 20.
            if (!pedido(col))
                continue;
            // The employee is entered before the zeroed line is skipped, so one who has only that
            // line is still reported, with no periods and zero amounts.
            ColaboradorProvisaoFerias &c = porCol[col];
            c.codcol = col;
            c.nome = l[4].AsString();
            const int tipo = l[3].AsInteger();
            if (tipo == Ord(T::tpFerZerado))
                continue;
            const TDateTime ini = l[1].AsDateTime();
            PeriodoProvisaoFerias &p = periodos[{col, ini.Days()}];
            p.inicio = ini;
            if (!l[2].IsNull())
                p.fim = l[2].AsDateTime();
            linhas[{col, ini.Days(), tipo}] += ValoresPFer(l, 5);
        }
        // The map is ordered by employee, period start and kind, which is what puts each period's
        // lines in the order of the kinds.
        for (const auto &[chave, valores] : linhas)
            periodos[{std::get<0>(chave), std::get<1>(chave)}].linhas.push_back(
                {static_cast<T>(std::get<2>(chave)), valores});

        // The last balance stored for each period before the month.
        std::map<Chave, ValoresProvisaoFerias> saldoAnterior;
        // The subquery picks, for each period, the latest earlier month with a balance line (kind
        // 3), so gaps are allowed: for 202405 with balances in 202402 and 202403, the one of
        // 202403 is taken. That month's rows for several cost centres are added together.
        for (const auto &l :
             con.Query(std::string("select P.BDCODCOL, P.BDINIPERAQUISPFER, ") + kValoresPFer +
                           " from QRHF_EMP_TPROVISAOFERIAS P where P.BDCODEMP = ? and P.BDCODCOL between ? and ? and "
                           "P.BDLINHAPFER = 3 and P.BDREFPFER + 0 = (select max(U.BDREFPFER) from "
                           "QRHF_EMP_TPROVISAOFERIAS U where U.BDCODEMP = P.BDCODEMP and U.BDCODCOL = P.BDCODCOL and "
                           "U.BDINIPERAQUISPFER = P.BDINIPERAQUISPFER and U.BDLINHAPFER = 3 and U.BDREFPFER < ?)",
                       {Variant(prEmp), de, ate, Variant(prRef)})
                 .rows)
            saldoAnterior[{l[0].AsInteger(), l[1].AsDateTime().Days()}] += ValoresPFer(l, 2);

        // The month's postings of each employee (each posting key is linked to one employee).
        std::map<int, std::pair<Currency, Currency>> lancamentos;
        for (const auto &l :
             con.Query("select K.BDCODCOL, coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) "
                       "from TOL_QRHF_EMP_TPROVFER_DET K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) "
                       "where K.BDCODEMP = ? and K.BDREFPFER = ? and K.BDCODCOL between ? and ? group by K.BDCODCOL",
                       {Variant(prEmp), Variant(prRef), de, ate})
                 .rows)
            lancamentos[l[0].AsInteger()] = {l[1].AsCurrency(), l[2].AsCurrency()};

        for (auto &[chave, p] : periodos) {
            p.avos = AvosPeriodoAquisitivo(p.inicio, prRef);
            // An opening-balance line wins even when its amounts are zero. Without one, a period
            // that has no earlier balance gets zeros from the map.
            p.saldo_anterior =
                TemPFer(p, T::tpFerSaldoInicial) ? SomaPFer(p, {T::tpFerSaldoInicial}) : saldoAnterior[chave];
            p.provisao = SomaPFer(p, {T::tpFer_1_12Avos});
            p.pago = SomaPFer(p, {T::tpFerPagoMes});
            p.ajuste =
                SomaPFer(p, {T::tpFerAcerto, T::tpFerAcertoTransf, T::tpFerAcertoTransfEmp, T::tpFerAcertoTributacao});
            // Adjustments of payments reduce the balance, hence the subtraction: 100.00 of accrual
            // adjustments and 30.00 of payment adjustments leave 70.00.
            p.ajuste -= SomaPFer(p, {T::tpFerAcertoPagto, T::tpFerAcertoPagtoTransf, T::tpFerAcertoPagtoTransfEmp});
            p.saldo = SomaPFer(p, {T::tpFerSaldo});
            ColaboradorProvisaoFerias &c = porCol[chave.first];
            // The period is added before it is moved into the list, as its contents must not be
            // relied on after the move.
            c += p;
            c.periodos.push_back(std::move(p));
        }
        for (auto &[col, c] : porCol) {
            // Only employees with lines in the month take part, so postings of anyone else stay
            // out of the totals.
            const auto it = lancamentos.find(col);
            if (it != lancamentos.end()) {
                c.debito = it->second.first;
                c.credito = it->second.second;
            }
            r += c;
            // The debit and credit are not part of the movement that the += above adds, so they
            // are summed separately.
            r.debito += c.debito;
            r.credito += c.credito;
            prColaborador(c);
        }
    });
    return codigos.size();
}

ConsultaProvisaoFerias LeProvisaoFerias(int prEmp, int prRef, const std::vector<int> &prCols) {
    ConsultaProvisaoFerias r;
    std::vector<ColaboradorProvisaoFerias> colaboradores;
    // The copy made in the callback is what lets each employee outlive his page. The whole month
    // ends up in memory here, which the paged read avoids.
    LeProvisaoFeriasPorPaginas(
        prEmp, prRef, prCols, [&](const ColaboradorProvisaoFerias &c) { colaboradores.push_back(c); }, r);
    r.colaboradores = std::move(colaboradores);
    return r;
}

} // namespace folha
