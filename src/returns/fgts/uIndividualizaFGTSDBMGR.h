#pragma once
// The selection of the FGTS individualisation: for a month and a set of companies, the FGTS bases and
// values the stored payrolls hold per employee, service taker and cost centre, with each employee's FGTS
// rate, PIS and termination data; beside it the accounting links of the FGTS postings of the normal and
// the taker payrolls (which the write-back corrects with the values) and the collection code of each
// company's FGTS guide.
#include "platform/jovcomp/uDAOFactory.h"

#include <string>

namespace folha {

class TIndividualizaFGTSMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TIndividualizaFGTSMGR"; }

    //! The manager on its view, data set and data module, with the collection codes' manager.
    static TIndividualizaFGTSMGR *CreateMgr(TComponent *prOwner);
    bool Inicializa() override;

    //! The short selection (no cost centre, CNPJ or termination data), then the link rows. prEmp is a
    //! condition on BDCODEMP ("" for all companies); prRef the month YYYYMM (0: no month condition).
    void SelectProcesso(const std::string &prEmp, int prRef);
    //! The full selection the individualisation walks, its row count, the link rows and the collection
    //! codes.
    void SelectProcessoWithCount(const std::string &prEmp, int prRef);
    //! The collection code of the FGTS guide of the current row's company; 115 when it has none.
    int GetCODREC();

    int Count() const { return FCount; }
    TSQLMGR *DaoIntermediarioFN() const { return FDaoIntermediarioFN; }
    void DaoIntermediarioFN(TSQLMGR *prValor) { FDaoIntermediarioFN = prValor; }
    TSQLMGR *DaoIntermediarioFT() const { return FDaoIntermediarioFT; }
    void DaoIntermediarioFT(TSQLMGR *prValor) { FDaoIntermediarioFT = prValor; }

    //! The texts of the two selections (for the count and for the tests of the statements).
    static std::string GetSQLProcesso(const std::string &prEmp, int prRef);
    static std::string GetSQLProcessoWithCount(const std::string &prEmp, int prRef);

private:
    static std::string GetWhere(const std::string &prEmp, int prRef);
    void CarregaIntermediarios(const std::string &prEmp, int prRef);

    TSQLMGR *FDAOEmpresaImposto = nullptr;  //!< collection codes per company (owned through the component tree)
    TSQLMGR *FDaoIntermediarioFN = nullptr; //!< links of the normal payroll's FGTS postings
    TSQLMGR *FDaoIntermediarioFT = nullptr; //!< links of the taker payroll's FGTS postings
    int FCount = 0;
};

} // namespace folha
