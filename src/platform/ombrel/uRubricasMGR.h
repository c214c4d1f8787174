#pragma once
// The HomologNet rubrics (QRH_BASE_TRUBRICAS: 1 to 99 the document's own, 100 and above the company's
// external ones, each valued by its formula or by the stored pay items) and the rubric of each pay-item
// classification (QRH_BASE_TRUBRICAS_VERBA).
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <string>

namespace folha {

class TRubricasMGR : public tabela::TMgr<TRubricasMGR> {
    FOLHA_MGR(TRubricasMGR, "QRH_BASE_TRUBRICAS", "tbRubricas", tabela::RH)

public:
    //! The rubrics the export sends (prCodigo above 0: that rubric only; -1 every one), by code, searchable
    //! by BDCODRUBRICA.
    void SelectRubricasParaExportacao(int prCodigo);
    //! Stands on the rubric of the code; false when there is none.
    bool SearchRubrica(int prCodigo) { return SearchKey("BDCODRUBRICA", {Variant(prCodigo)}); }
    int GetCODRUBRICA() { return FN("bdcodrubrica").AsInteger(); }
    //! 0: the value comes from the formula; 1: from the stored pay items.
    int GetTIPCALC() { return FN("bdtipcalc").AsInteger(); }
    //! 0 earning, 1 discount.
    int GetPROVDESC() { return FN("bdprovdesc").AsInteger(); }
    std::string GetFORMULA() { return FN("bdformula").AsString(); }
    std::string GetDESCRICAO() { return FN("BDDESCRUBRICA").AsString(); }
};

class TQRH_BASE_TRUBRICAS_VERBAMGR : public tabela::TMgr<TQRH_BASE_TRUBRICAS_VERBAMGR> {
    FOLHA_MGR(TQRH_BASE_TRUBRICAS_VERBAMGR, "QRH_BASE_TRUBRICAS_VERBA", "tbRubricasVerba", tabela::RH)

public:
    //! The map of classifications (prCodigo above 0: of that rubric only).
    void SelectConsulta(int prCodigo);
    //! The rubric of a pay-item classification: the mapped classification that is the longest prefix of it
    //! (by levels), 0 when none.
    int GetCodRubricaVerba(const std::string &prClassificacao);

private:
    std::map<std::string, int> FMapa; //!< classification -> rubric, read with the rows
};

} // namespace folha
