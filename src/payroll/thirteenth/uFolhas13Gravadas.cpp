/*
 * Answers questions about stored 13th-salary payrolls and deletes them, for the three kinds alike:
 * advance, 13th salary and complement. A small table maps each kind to its header table, reference
 * column and extra condition, and nearly every query is put together from that. Deleting takes two
 * calls: VerificaExclusao13 says whether it may be done, and ExcluiFolhas13 does it without asking
 * again. TabelasFolha13 describes the same tables as SQL fragments for reading the payrolls, with
 * the header under the alias F.
 */
#include "payroll/thirteenth/uFolhas13Gravadas.h"

#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "payroll/uHoleritesGravados.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <memory>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! Table, reference column and the kind's own term of the stored headers.
struct TTabela13 {
    // Termo starts with " and " or is empty, so it can be appended straight after an existing
    // condition, but never directly after "where".
    const char *Tabela, *ColunaRef, *Termo;
};
// The advance table also holds rows flagged in BDCALCFERA13, which the term leaves out. The
// coalesce matters: for a null flag, a bare <> 'TRUE' would be unknown in SQL and the row would be
// lost. The complement is handled by the default branch.
TTabela13 Tabela(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return {"QRHF_EMP_TA13SAL", "BDREFA13", " and coalesce(BDCALCFERA13, 'FALSE') <> 'TRUE'"};
    case TTipoFolha13::Salario:
        return {"QRHF_EMP_T13SAL", "BDREF13", ""};
    default:
        return {"QRHF_EMP_TC13SAL", "BDREFC13", ""};
    }
}

// Expects a query that returns a row, as count(*) does even when nothing matches; with no row,
// at(0) throws.
int Conta(const std::string &sql, const std::vector<Variant> &params) {
    return ConexaoAtual()->Query(sql, params).rows.at(0).at(0).AsInteger();
}

//! The first month, from prRef to December, in which a result of the table computed from the kind's
//! stored result of prRef is stored for one of the same employees (0: none).
int ArmazenadoDepois(const char *prTabela, const char *prColunaRef, TTipoFolha13 prTipo, int prEmp,
                     const std::vector<int> &prCols, int prRef) {
    const TTabela13 tb = Tabela(prTipo);
    const std::string cols = CondicaoDosCodigos(prCols);
    // Looks at later results through the employees who have a stored result of this kind at prRef,
    // so other employees' results don't count. The upper limit is December of the same year:
    // 202305 / 100 * 100 + 12 is 202312. The last parameter is prRef again, for the inner select.
    auto r = ConexaoAtual()->Query(std::string("select min(D.") + prColunaRef + ") from " + prTabela +
                                       " D where D.BDCODEMP = ? and D." + prColunaRef + " >= ? and D." + prColunaRef +
                                       " <= ? and exists (select 1 from " + tb.Tabela +
                                       " where BDCODEMP = D.BDCODEMP and BDCODCOL = D.BDCODCOL and " + tb.ColunaRef +
                                       " = ?" + tb.Termo + (cols.empty() ? "" : " and " + cols) + ")",
                                   {Variant(prEmp), Variant(prRef), Variant(prRef / 100 * 100 + 12), Variant(prRef)});
    // min over no rows still returns one row, holding null, which is turned into 0.
    return r.rows.at(0).at(0).IsNull() ? 0 : r.rows.at(0).at(0).AsInteger();
}

} // namespace

// The names must match exactly, letter case included. Any other text gives an empty optional,
// which the caller has to test before using the kind.
std::optional<TTipoFolha13> TipoFolha13(const std::string &prNome) {
    if (prNome == "adiantamento-13")
        return TTipoFolha13::Adiantamento;
    if (prNome == "13")
        return TTipoFolha13::Salario;
    if (prNome == "complemento-13")
        return TTipoFolha13::Complemento;
    return std::nullopt;
}

// Written in lower case because VerificaExclusao13 puts it in the middle of a sentence.
std::string DescricaoFolha13(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return "adiantamento de 13º salário";
    case TTipoFolha13::Salario:
        return "13º salário";
    default:
        return "complemento de 13º salário";
    }
}

// Counts header rows of one reference. When the codes yield no condition, the filter is left out
// and the whole company is counted.
int ContaFolhas13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    const TTabela13 tb = Tabela(t);
    const std::string cols = CondicaoDosCodigos(prCols);
    return Conta(std::string("select count(*) from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef + " = ?" +
                     tb.Termo + (cols.empty() ? "" : " and " + cols),
                 {Variant(prEmp), Variant(prRef)});
}

// Both ends of the code range are included. The list is in ascending order, with one entry per
// stored header.
std::vector<int> ColaboradoresComFolha13(TTipoFolha13 t, int prEmp, int prRef, int prDe, int prAte) {
    const TTabela13 tb = Tabela(t);
    std::vector<int> cols;
    for (const auto &r :
         ConexaoAtual()
             ->Query(std::string("select BDCODCOL from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef +
                         " = ? and BDCODCOL between ? and ?" + tb.Termo + " order by BDCODCOL",
                     {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
             .rows)
        cols.push_back(r[0].AsInteger());
    return cols;
}

// Returns the reason why the deletion is refused, or an empty text when it may go ahead. The
// checks run in order and the first that fails decides the message, so a wrong month is reported
// before the closed period or the missing payroll.
std::string VerificaExclusao13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    const std::string descricao = DescricaoFolha13(t);
    // A complement asked for in 202305 is refused with the hint to use 202312: the year 2023
    // followed by 12.
    if (t == TTipoFolha13::Complemento && prRef % 100 != 12)
        return "O complemento de 13º salário é gravado na competência de dezembro: use " + S(prRef / 100) + "12.";
    // The closed period in eSocial is tested for the 13th salary and the complement only; an
    // advance skips this check.
    if (t != TTipoFolha13::Adiantamento && TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, true))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    if (ContaFolhas13(t, prEmp, prCols, prRef) == 0)
        return "Não há " + descricao + " gravado em " + MesAnoTexto(prRef) + " para excluir.";
    // A result computed from these goes first.
    if (t == TTipoFolha13::Adiantamento) {
        // The search starts at the advance's own month, so a 13th salary stored in that same month
        // blocks the deletion too. r is the first such month and goes into the message.
        if (const int r = ArmazenadoDepois("QRHF_EMP_T13SAL", "BDREF13", t, prEmp, prCols, prRef))
            return "Há 13º salário gravado em " + MesAnoTexto(r) +
                   ", que desconta este adiantamento: exclua antes o 13º "
                   "salário.";
    } else if (t == TTipoFolha13::Salario) {
        // Same rule one step further: the complement is a difference to the stored 13th salary and
        // would lose what it was computed from. Nothing is computed from a complement, so that
        // kind has no such test.
        if (const int r = ArmazenadoDepois("QRHF_EMP_TC13SAL", "BDREFC13", t, prEmp, prCols, prRef))
            return "Há complemento de 13º salário gravado em " + MesAnoTexto(r) +
                   ", calculado sobre este 13º salário: exclua antes o complemento.";
    }
    return "";
}

// Both months are included. Unlike ContaFolhas13, this count doesn't add the kind's own term, so
// advances flagged in BDCALCFERA13 are counted here.
int ContaFolhas13Periodo(TTipoFolha13 t, int prEmp, int prDe, int prAte) {
    const TTabela13 tb = Tabela(t);
    return Conta(std::string("select count(*) from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef +
                     " >= ? and " + tb.ColunaRef + " <= ?",
                 {Variant(prEmp), Variant(prDe), Variant(prAte)});
}

// The managers are created without an owner, so the unique_ptr alone frees them. The complement's
// manager comes without its writers and therefore suits queries and deletions, not
// PostComp13Salario.
std::unique_ptr<TCalculoPadraoMGR> CriaMgrFolha13(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return std::unique_ptr<TCalculoPadraoMGR>(TAd13SalarioMGR::CreateMgr(nullptr));
    case TTipoFolha13::Salario:
        return std::unique_ptr<TCalculoPadraoMGR>(T13SalarioMGR::CreateMgr(nullptr));
    default:
        return std::unique_ptr<TCalculoPadraoMGR>(TComp13SalMGR::CreateMgr(nullptr));
    }
}

//! The twelfths a stored 13th salary pays: the record keeps the months worked, and the months of a
//! maternity leave, which the 13th pays too (the employer pays it whole and recovers the leave's part), are
//! the reference of its maternity items (class 5.010); 12 at most in the year.
static std::string AvosPagos13(const std::string &prRegistro) {
    // prRegistro is the alias of the 13th-salary row in the surrounding query, repeated inside the
    // subselect. Each part falls back to 0 when null. With 8 months worked and 4 of leave the
    // result is 12; with 9 and 4 the sum of 13 is cut to 12.
    return "minvalue(12, coalesce(" + prRegistro +
           ".BDMESESPROP13, 0) + coalesce((select cast(sum(VM.BDREFV13) as "
           "integer) from QRHF_EMP_TVERBA13 VM join QRH_BASE_TVERBAS BM on BM.BDCODVER = VM.BDCODVER where "
           "VM.BDCODEMP = " +
           prRegistro + ".BDCODEMP and VM.BDCODCOL = " + prRegistro + ".BDCODCOL and VM.BDREF13 = " + prRegistro +
           ".BDREF13 and BM.BDCLAVER starting with '5.010'), 0))";
}

TabelasDaFolha TabelasFolha13(TTipoFolha13 t) {
    const TTabela13 tb = Tabela(t);
    const std::string ref = tb.ColunaRef;
    TabelasDaFolha f;
    f.cabecalho = tb.Tabela;
    f.mes = ref;
    f.termo = tb.Termo;
    // The header's key, so that a page of codes is read by it.
    f.ordem = "BDCODEMP, BDCODCOL, " + ref + (t == TTipoFolha13::Adiantamento ? ", BDCALCFERA13" : "");
    f.liquido = "F.BDLIQUIDO";
    f.tipo = DescricaoFolha13(t);
    // The IRRF base shown is the taxable income before deductions, where the calculation stored it.
    switch (t) {
    case TTipoFolha13::Adiantamento: // no INSS on the advance
        // The six expressions keep one order for all kinds: base and value of INSS, of income tax,
        // then of FGTS; the advance fills the first pair with zeros. nullif turns a stored 0 into
        // null, so the coalesce falls back to the ordinary tax base.
        f.bases = "0, 0, coalesce(nullif(F.BDBASEIR13BRUTARED, 0), F.BDBASEIRA13), F.BDVALORIRA13, F.BDBASEFGTSA13, "
                  "F.BDFGTSA13";
        f.avos = "F.BDMESESPROPA13";
        f.itens = "QRHF_EMP_TVERBAA13", f.item_referencia = "BDREFVA13", f.item_valor = "BDVALVA13";
        f.vinculos = "A13";
        break;
    case TTipoFolha13::Salario:
        f.bases = "F.BDBASEINSS13, F.BDVALORINSS13, coalesce(nullif(F.BDBASEIR13BRUTARED, 0), F.BDBASEIR13), "
                  "F.BDVALORIR13, F.BDBASEFGTS13, F.BDFGTS13";
        f.avos = AvosPagos13("F");
        f.itens = "QRHF_EMP_TVERBA13", f.item_referencia = "BDREFV13", f.item_valor = "BDVALV13";
        f.vinculos = "13";
        break;
    case TTipoFolha13::Complemento: // the months are those of the 13th salary it completes
        f.bases = "F.BDBASEINSSC13, F.BDVALORINSSC13, coalesce(nullif(F.BDBASEIR13BRUTARED, 0), F.BDBASEIRC13), "
                  "F.BDVALORIRC13, F.BDBASEFGTSC13, F.BDFGTSC13";
        // Reads the months from the 13th salary found through BDREF13, under the alias S. If that
        // row is not stored, the subselect gives null rather than 0.
        f.avos = "(select " + AvosPagos13("S") +
                 " from QRHF_EMP_T13SAL S where S.BDCODEMP = F.BDCODEMP and S.BDCODCOL = F.BDCODCOL and S.BDREF13 = "
                 "F.BDREF13)";
        f.itens = "QRHF_EMP_TVERBAC13", f.item_referencia = "BDREFVC13", f.item_valor = "BDVALVC13";
        f.vinculos = "C13";
        break;
    }
    return f;
}

// Returns the number of payrolls deleted. It does not repeat the checks of VerificaExclusao13, so
// the caller has to run that first.
int ExcluiFolhas13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    // Every group of employees: ordinary, terminated (and transferred), on leave, on vacation.
    TParCalculo filtro;
    filtro.wFiltraRescisoes = 2;
    // The managers take SQL conditions instead of codes; an empty cols puts no limit on the
    // employees.
    const std::string emp = "BDCODEMP = " + S(prEmp), cols = CondicaoDosCodigos(prCols);
    switch (t) {
    case TTipoFolha13::Adiantamento: {
        std::unique_ptr<TAd13SalarioMGR> m(TAd13SalarioMGR::CreateMgr(nullptr));
        return m->ProcessoExclusao(emp, cols, prRef, filtro);
    }
    case TTipoFolha13::Salario: {
        std::unique_ptr<T13SalarioMGR> m(T13SalarioMGR::CreateMgr(nullptr));
        return m->ProcessoExclusao(emp, cols, prRef, filtro);
    }
    default: {
        std::unique_ptr<TComp13SalMGR> m(TComp13SalMGR::CreateMgr(nullptr));
        // This manager takes the year and puts December back itself: 202312 / 100 is 2023, which
        // becomes 202312 again. The month in prRef is thus lost, and VerificaExclusao13 refuses
        // any other than December beforehand.
        return m->ProcessoExclusao(emp, cols, filtro, prRef / 100);
    }
    }
}

// Tells whether the company has a 13th salary or a complement of the year stored up to prRef. The
// complement sits in December, so it counts only from there on: for 202311 the test 202312 <=
// 202311 fails, and only the 13th salary can answer yes.
bool Ha13GravadoNoAnoAte(int prEmp, int prRef) {
    const int ano = prRef / 100;
    // RDB$DATABASE is Firebird's one-row system table, so the query returns one row when either
    // exists holds and none otherwise. The parameters follow the order of the question marks, with
    // company and reference given twice.
    return !ConexaoAtual()
                ->Query("select first 1 1 from RDB$DATABASE where exists (select 1 from QRHF_EMP_T13SAL where "
                        "BDCODEMP = ? and BDANO13 = ? and BDREF13 <= ?) or exists (select 1 from QRHF_EMP_TC13SAL "
                        "where BDCODEMP = ? and BDREFC13 = ? and BDREFC13 <= ?)",
                        {Variant(prEmp), Variant(ano), Variant(prRef), Variant(prEmp), Variant(ano * 100 + 12),
                         Variant(prRef)})
                .rows.empty();
}

} // namespace folha
