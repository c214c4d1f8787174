/*
 * Queries and scripts shared by the stored provisions, with the table and column names taken from
 * the TProvisaoGravada received. They find who has a month stored, decide whether it may be
 * deleted, count what is stored and total its ledger entries. The names are joined to the SQL text
 * while the values are bound. ExclusoesRecontabilizacaoProvisao only prepares statements, which
 * the re-posting runs together with the new entries.
 */
#include "payroll/vacation/uProvisoesGravadas.h"

#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

std::set<int> ColaboradoresProvisaoGravada(const TProvisaoGravada &p, int prEmp, int prRef, int prDe, int prAte) {
    std::set<int> r;
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct BDCODCOL from " + std::string(p.Tabela) +
                                         " where BDCODEMP = ? and " + p.ColunaRef + " = ? and BDCODCOL between ? and ?",
                                     {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                             .rows)
        r.insert(l[0].AsInteger());
    return r;
}

std::string VerificaExclusaoProvisaoGravada(const TProvisaoGravada &p, int prEmp, const std::vector<int> &prCols,
                                            int prRef) {
    const std::string cols = CondicaoDosCodigos(prCols);
    // Without a condition on the employees the filter stays empty, and both selects cover the
    // whole company.
    const std::string filtro = cols.empty() ? "" : " and " + cols;
    const std::string tabela = p.Tabela, ref = p.ColunaRef;
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from " + tabela + " where BDCODEMP = ? and " + ref + " = ?" + filtro,
                   {Variant(prEmp), Variant(prRef)});
    if (q->FN("N").AsInteger() == 0)
        return "Não há " + std::string(p.Descricao) + " gravada de " + MesAnoTexto(prRef) + " na empresa " +
               std::to_string(prEmp) + (prCols.empty() ? "" : " para os colaboradores informados") + ".";
    // The balances of a later month start from this one.
    q->CommandText("select first 1 BDCODCOL, " + ref + " from " + tabela + " where BDCODEMP = ? and " + ref + " > ?" +
                       filtro + " order by " + ref + " desc, BDCODCOL",
                   {Variant(prEmp), Variant(prRef)});
    // The descending order makes the message name the latest month. When 202401 is to be deleted
    // and 202402 and 202403 are stored, it names 202403, the one to delete first.
    if (!q->IsEmpty())
        return "A " + std::string(p.Descricao) + " de " + MesAnoTexto(q->FN(ref).AsInteger()) + " do colaborador " +
               std::to_string(q->FN("BDCODCOL").AsInteger()) + " já foi gravada: exclua antes os meses seguintes.";
    return {};
}

TListaScript ExclusoesRecontabilizacaoProvisao(const std::vector<std::string> &prExclusoesVinculos) {
    // "delete from T where C" also deletes, first, the ledger entries whose keys T's rows of C hold.
    TListaScript lista;
    for (const std::string &exclusao : prExclusoesVinculos) {
        // Leading blanks are removed so that the prefix is recognised at the start of the text.
        std::string sql = Trim(exclusao);
        const std::string prefixo = "delete from ";
        // Only the prefix is compared without regard to case. A statement of another form goes
        // into the list unchanged, with no ledger deletions before it.
        if (UpperCase(sql.substr(0, prefixo.size())) == UpperCase(prefixo)) {
            const std::string chaves = "(select BDCHAVE from " + sql.substr(prefixo.size()) + ")";
            // The keys are read from the link rows, so both ledger deletions must come before the
            // links' own. "delete from T where C" thus yields three statements, with T last.
            lista.Add("delete from QSUC_EMPRESAS_TLCC where BDCHAVE in " + chaves);
            lista.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in " + chaves);
        }
        lista.Add(sql);
    }
    return lista;
}

int ContaHoleritesProvisao(const TProvisaoGravada &p, const SelecaoFolha &s) {
    // The range from 0 to 999999999 stands for all the employees.
    const std::set<int> cols = ColaboradoresProvisaoGravada(p, s.empresa, s.competencia, 0, 999999999);
    if (s.todos)
        return int(cols.size());
    // For a chosen selection, counts those of its employees who have the month stored; the others
    // are left out.
    return int(std::count_if(s.colaboradores.begin(), s.colaboradores.end(), [&](int c) { return cols.count(c) > 0; }));
}

// Counts pairs of employee and month, however many lines each has: 10 employees over 3 months give
// 30.
int ContaPeriodoProvisao(const TProvisaoGravada &p, int prEmp, int prDe, int prAte) {
    return ConexaoAtual()
        ->Query("select count(*) from (select distinct BDCODCOL, " + std::string(p.ColunaRef) + " from " + p.Tabela +
                    " where BDCODEMP = ? and " + p.ColunaRef + " between ? and ?)",
                {Variant(prEmp), Variant(prDe), Variant(prAte)})
        .rows.at(0)
        .at(0)
        .AsInteger();
}

TLancamentosGravados LancamentosProvisao(const TProvisaoGravada &p, int prEmp, int prDe, int prAte) {
    // The keys are tested with "in" instead of a join, so an entry linked to several split lines
    // is added once. With no entries the sums would be null, and coalesce turns them into 0.
    const auto r = ConexaoAtual()
                       ->Query("select count(*), coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) "
                               "from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (select K.BDCHAVE from " +
                                   std::string(p.TabelaVinculos) + " K where K.BDCODEMP = ? and K." + p.ColunaRef +
                                   " between ? and ?)",
                               {Variant(prEmp), Variant(prDe), Variant(prAte)})
                       .rows.at(0);
    TLancamentosGravados t;
    t.lancamentos = r.at(0).AsInteger();
    t.debito = r.at(1).AsCurrency();
    t.credito = r.at(2).AsCurrency();
    return t;
}

} // namespace folha
