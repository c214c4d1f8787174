#pragma once
// The net-pay listing: per company, the net amount each worker receives in a payroll, with the bank,
// agency and account it is paid into, so that the company can pay or send the amounts to its bank.
// TRelLiqFolMgr builds and runs the one statement that gives the listing's rows (one per worker and
// payroll, in the order in which the listing breaks); its loaded rows are the listing.
//
// The condition texts (companies, employees, self-employed, bank, taker, union, class, function,
// calculation type) are conditions on one code column; each is checked and written again on its alias by
// CondicaoCodigos before it reaches the statement, so that no outside text changes what the SQL does.
#include "engine/uTipoComboCalc.h"
#include "payroll/normal/uFolhaNormalDB.h"
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <string>

namespace folha {

class TRelLiqFolMgr : public TFolhaNormal {
public:
    using TFolhaNormal::TFolhaNormal;
    std::string ClassName() const override { return "TRelLiqFolMgr"; }

    //! The manager on QRHF_EMP_TFOLHANORMAL, data set "tbRelLiqFol", owned by prOwner.
    static TRelLiqFolMgr *CreateMgr(TComponent *prOwner);
    bool Inicializa() override;

    //! The company's city and state columns (grouped branches) or two empty texts.
    static std::string fCidUfEmp(bool prAgrupaFiliais);
    //! Their joins on the company alias EMP (grouped branches), else two blanks.
    static std::string fJoinCidUfEmp(bool prAgrupaFiliais);

    //! The vacation receipts paid between prDataInicial and prDataFinal (SQL date texts, 'YYYY-MM-DD'):
    //! builds and runs the statement; true when it returned a row. prSomenteAutonomos: no statement runs
    //! and the rows stay as they were (false).
    bool GetSqlLiquidoFerias(TComponent *prOwner, TTipoComboOrdenacao prOrdemImpressao, const std::string &prEmpresas,
                             const std::string &prColaboradores, TTipoComboCalc prTipoFolha,
                             const std::string &prDataInicial, const std::string &prDataFinal,
                             const std::string &prBanco, bool prQuebraBanco, bool prCCBranco, bool prSomenteAutonomos,
                             bool prQuebraTPCC, const std::string &prCODTPCC, bool prAgrupaFiliais,
                             bool prUnificarFiliais);

    //! The statement of every other payroll kind (1 normal, 3 advance of the 13th salary, 4 13th salary, 5
    //! its complement, 6 salary advance, 7 complementary, 8 one-off, 15 intermittent) for the month prRef;
    //! true when rows came. A kind without a statement raises EDadosInvalidos.
    bool GetSQlLiquidoFolha(TComponent *prOwner, TTipoComboOrdenacao prOrdemImpressao, const std::string &prEmpresas,
                            const std::string &prColaboradores, const std::string &prAutonomos,
                            TTipoComboCalc prTipoFolha, int prRef, const std::string &prDataFinal,
                            const std::string &prBanco, bool prQuebraBanco, bool prCCBranco, bool prQuebraTPCC,
                            TSituacaoFuncionario prTipoSitFun, const std::string &prCodSind,
                            const std::string &prCodClasse, const std::string &prCodFuc, const std::string &prDataPgto,
                            const std::string &prCODTCA, const std::string &prCODTPCC, bool prDeveIncluirColaboradores,
                            bool prDeveIncluirAutonomos, const std::string &prRefPag, const std::string &prDataInicio,
                            const std::string &prDataFim, bool prAgrupaFiliais, bool prUnificarFiliais);

    //! The select of the self-employed workers' net pay of the months prRefIni to prRefFim (the sum of
    //! their earnings less the sum of their deductions), with the columns of the employees' select;
    //! prTerUnion puts " union " in front. prEmpresas and prTomadores are quoted procedure arguments
    //! (or "null"), prAutonomos a condition on BDCODTER.
    static std::string GetUnionAutonomoLiqFolha(const std::string &prEmpresas, const std::string &prAutonomos,
                                                int prRefIni, int prRefFim, const std::string &prSituacao,
                                                const std::string &prAgrupaTomador, const std::string &prTomadores,
                                                const std::string &prCodSind, const std::string &prCodClasse,
                                                const std::string &prCodFuc, const std::string &prCodBan,
                                                bool prTerUnion, TTipoComboCalc prTipoFolha,
                                                const std::string &prDataPgto, bool prAgrupaFiliais);

    //! The statement of the last call (for the text saver and the tests).
    const std::string &UltimoSql() const { return FUltimoSql; }

private:
    std::string FUltimoSql;
};

//! The join that keeps only the employees of a situation between two dates (on the row alias
//! prApelidoLinha, the filter as prApelidoFiltro), restricted by the company condition; empty for every
//! employee.
std::string GetJoinFiltroColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim,
                                       const std::string &prApelidoFiltro, const std::string &prApelidoLinha,
                                       const std::string &prEmpresas);

} // namespace folha
