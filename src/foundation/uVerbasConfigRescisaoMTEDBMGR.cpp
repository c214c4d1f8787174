/*
 * Builds the SQL that ties a line of the form (BDCHAVECONF) to its pay items (BDCODVER), one row
 * per pair. The selects hand CommandText a query, while the insert and the deletes add eaExecute
 * because they return no rows. DeleteRegistro works from a data set of the pairs to keep and
 * removes the others of the same lines in a single statement.
 */
#include "foundation/uVerbasConfigRescisaoMTEDBMGR.h"

#include <string>
#include <utility>
#include <vector>

namespace folha {

TVerbasConfigRescisaoMTEMGR *TVerbasConfigRescisaoMTEMGR::CreateMgr_Memory(TComponent *prOwner, bool prCad) {
    // BDCODVER alone can be the key because the working copy holds one line's items; in the table
    // the same item may stand under several lines. Inicializa runs before the manager is handed
    // out, so callers don't call it themselves.
    auto *m = new TVerbasConfigRescisaoMTEMGR(prOwner, Modulos.Modulo(prCad), DataSet, Tabela,
                                              TDataBaseType::dtFireBird, TPostType::tpMemory, "BDCODVER");
    m->Inicializa();
    return m;
}

void TVerbasConfigRescisaoMTEMGR::SelectVerbas(int prGrupo) {
    CommandText("select * from QRH_BASE_MTE_TVERBASCONF where bdchaveconf = " + std::to_string(prGrupo));
}

// The inner join leaves out an item whose code has no row in QRH_BASE_TVERBAS, so this can return
// fewer rows than SelectVerbas for the same line.
void TVerbasConfigRescisaoMTEMGR::SelectConsultaVerbas(int prGrupo) {
    CommandText("select X.*, Y.BDDESCVER from QRH_BASE_MTE_TVERBASCONF X  join QRH_BASE_TVERBAS Y on (Y.BDCODVER = "
                "X.BDCODVER)  where X.bdchaveconf = " +
                std::to_string(prGrupo) + " order by X.BDCHAVECONF ");
}

void TVerbasConfigRescisaoMTEMGR::SelectConfigVerbas(int prChaveConf) {
    // Code and description are selected twice: under their column names for code that reads
    // fields, and under quoted aliases, whose quotes keep the accents, case and spaces of the
    // headings.
    CommandText("select X.BDCHAVECONF, X.BDCODVER \"Código\", X.BDCODVER, Y.BDDESCVER, Y.BDDESCVER \"Descrição da "
                "verba\" from QRH_BASE_MTE_TVERBASCONF X join QRH_BASE_TVERBAS Y on (Y.BDCODVER = X.BDCODVER) where "
                "X.bdchaveconf = " +
                std::to_string(prChaveConf) + " order by X.BDCHAVECONF ");
}

void TVerbasConfigRescisaoMTEMGR::DeleteConfigVerbas(int prChaveConf) {
    CommandText("delete from QRH_BASE_MTE_TVERBASCONF where BDCHAVECONF = " + std::to_string(prChaveConf),
                TExecuteAs::eaExecute);
}

void TVerbasConfigRescisaoMTEMGR::InsertConfigVerbas(int prChaveConf, int prCodVer) {
    CommandText("insert into QRH_BASE_MTE_TVERBASCONF (BDCHAVECONF,BDCODVER) values (" + std::to_string(prChaveConf) +
                    "," + std::to_string(prCodVer) + ")",
                TExecuteAs::eaExecute);
}

void TVerbasConfigRescisaoMTEMGR::DeleteRegistro(TDAOFactory &prCliente) {
    // The codes kept, gathered per line in the order the lines first appear: a line whose rows are not
    // consecutive still makes one group, so that no kept pay item is deleted.
    std::vector<std::pair<int, std::string>> grupos;
    for (prCliente.First(); !prCliente.Eof(); prCliente.Next()) {
        const int linha = prCliente.FieldByName("BDCHAVECONF").AsInteger();
        const std::string codigo = std::to_string(prCliente.FieldByName("BDCODVER").AsInteger());
        auto g = grupos.begin();
        while (g != grupos.end() && g->first != linha)
            ++g;
        if (g == grupos.end())
            grupos.emplace_back(linha, codigo);
        else
            g->second += "," + codigo;
    }
    if (grupos.empty())
        return;
    std::string sql;
    // The groups are joined with "or" because a row has a single BDCHAVECONF: with "and", two
    // lines would match nothing. The outer parentheses hold each line together with its own list
    // of codes.
    for (const auto &[linha, codigos] : grupos)
        sql += (sql.empty() ? "" : " or ") + std::string(" ((BDCHAVECONF  = ") + std::to_string(linha) +
               ") and BDCODVER not in (" + codigos + ")) ";
    CommandText("delete from QRH_BASE_MTE_TVERBASCONF where" + sql, TExecuteAs::eaExecute);
}

} // namespace folha
