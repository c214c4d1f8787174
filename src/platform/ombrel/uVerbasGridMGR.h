#pragma once
// The pay-item register as the calculation grid reads it: the rows of the register in force in a
// reference month for a filter on its codes (the grid's items), and the formulas of the level a pay
// item came from (company, employee, union, termination reason, cost centre, job function), whose rows carry the
// register's formula columns.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <memory>
#include <string>

namespace folha {

class TVerbasGridMGR : public tabela::TMgr<TVerbasGridMGR, TVerbasEmpresa> {
    FOLHA_MGR(TVerbasGridMGR, "VW_QRH_BASE_TVERBAS_REF", "tbVerbasGrid", tabela::RH)

public:
    //! The register in force in month prRef of the codes of prFiltro ("BDCODVER in (1010,2010) ", "BDCODVER
    //! = 1010 ", "" for every code), by code: SearchKey("BDCODVER", ...) stands on an item's row. The filter
    //! is written by the grid from the integer codes of its rows.
    void SelectDadosGrid(int prRef, const std::string &prFiltro);
    //! The register data of the current row.
    std::shared_ptr<const TDadosVerba> GetDados() { return verbasempresa::LeLinha(*this); }
    //! Stands on the row of a code; false when the selection has none.
    bool SearchVerba(int prCodVer) { return !IsEmpty() && SearchKey("BDCODVER", {Variant(prCodVer)}); }

    // The formulas of the level an item came from, in force in month prRef, newest first, as the
    // register's columns BDFORMREFAUXVER, BDFORMREFVER and BDFORMVALVER. The filters name the level's
    // keys and the item (" BDCODEMP = 1 and  BDCODVER = 1010"), written from integers.
    void SelectDadosVerbaEmp(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaCol(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaSind(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaPRes(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaFuc(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaCC(int prRef, const std::string &prFiltro);
    void SelectDadosVerbaPlaLanc(int prRef, const std::string &prFiltro) { SelectDadosVerbaCol(prRef, prFiltro); }

private:
    void SelectNivel(const char *prVisao, int prRef, const std::string &prFiltro);
};

} // namespace folha
