#pragma once
// The data of the detailed report of the complementary payrolls that belong to one normal-payroll
// month (their linked month BDREFVINCFN): the employees, their complementary payrolls (the shares
// of one per-taker payroll come back as one), and per payroll the earnings and the deductions
// summed per pay item, in four in-memory data sets the host prints from.
#include "payroll/normal/uFolhaNormalDB.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <memory>
#include <string>

namespace folha {

//! Order of the employees of a report.
enum class TTipoComboOrdenacao { coCodigo, coAlfabetica, coData, coCPF, coPIS, coFuncao, coCBO, coDataCronologica };

class TFolhaNormalDetalhadaMGR : public tabela::TMgr<TFolhaNormalDetalhadaMGR, TFolhaNormal> {
    FOLHA_MGR(TFolhaNormalDetalhadaMGR, "QRHF_EMP_TFOLHANORMAL", "tbFolhaNormal", tabela::FolhaEmpresa)

public:
    ~TFolhaNormalDetalhadaMGR() override;
    //! The manager on the consultation module with its four data sets.
    static TFolhaNormalDetalhadaMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! Fills the data sets with the complementary payrolls linked to prRefFn. prEmp and prCol are
    //! conditions on BDCODEMP and BDCODCOL; prCodTomador, prCodSind, prCodClasse and prCodFuc
    //! conditions on BDCODTPCC (the prepared cost-centre type), BDCODSINTRAB, BDCODCLA (the employee's
    //! class) and BDCODTFUC, empty for none. True when rows were found.
    bool GetRelatorioDetalhadoFolhaComp(const std::string &prEmp, const std::string &prCol, int prRefFn,
                                        TTipoComboOrdenacao prOrdem, TSituacaoFuncionario prSituacao,
                                        const std::string &prCodTomador, const std::string &prCodSind,
                                        const std::string &prCodClasse, const std::string &prCodFuc);

    //! Employees (key BDCODEMP;BDCODCOL), their complementary payrolls (the seven payroll key fields),
    //! and per payroll the earnings and the deductions per item (the seven and BDCODVER). After a
    //! selection they are linked as master and details: the payrolls are those of the current
    //! employee, the earnings and deductions those of the current payroll, kept in step as the
    //! cursors move.
    TDAOFactory *DataSetDetalhado() const { return FCDS; }
    TDAOFactory *DataSetVerbasProv() const { return FCDSDet; }
    TDAOFactory *DataSetVerbasDesc() const { return FCDSProv; }
    TDAOFactory *DataSetPagamentos() const { return FCDSDet; }
    TDAOFactory *DataSetProventos() const { return FCDSProv; }
    TDAOFactory *DataSetDescontos() const { return FCDSDesc; }

private:
    void MontaCDS();
    //! The company and employee conditions of the complementary items (alias FC), each after " and ".
    static std::string GetWhereSql(const std::string &prEmp, const std::string &prCol);
    void IncluiColaborador(int prCodEmp, int prCodCol, int prRefFn);
    //! Unlinks the details: their data sets then hold every row of the selection.
    void DesligaDetalhes();
    //! Links the details to their masters and shows the rows of the masters' current rows.
    void LigaDetalhes();
    //! The rows of the complete set whose first columns equal the master's current row, into the detail.
    void MostraDetalhe(TDAOFactory &prDetalhe, TDAOFactory &prTodos, TDAOFactory &prMestre, const char *prCampos);
    TDAOFactory *FCDS = nullptr, *FCDSDet = nullptr, *FCDSProv = nullptr, *FCDSDesc = nullptr;
    //! Every payroll, earning and deduction of the selection, from which the linked details are shown.
    TDAOFactory *FTodosDet = nullptr, *FTodosProv = nullptr, *FTodosDesc = nullptr;
    TSQLMGR *FDAOAux = nullptr;
};

} // namespace folha
