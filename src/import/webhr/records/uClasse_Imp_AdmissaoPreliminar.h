#pragma once
// The preliminary admissions of the web HR (record code 30, eSocial's S-2190): a line of 25 positions
// is kept in the preliminary-admission table and opens at once a contract with its month and day rows,
// so that the payroll can pay the person before the full registration arrives (which then finds the
// contract by the web HR id). A new person gets a code of the employees' or the contributors' range
// when the rows are written, inside the writing transaction.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

namespace folha {

class TClasse_Imp_AdmissaoPreliminar : public TImportacaoZUBRA {
public:
    TClasse_Imp_AdmissaoPreliminar(TComponent *prOwner, TListaClassesZubra *prLista,
                                   TInconsistencias_JOV *prInconsistencias);

    bool ControlaCampoManualmente(TDAOFactory *prDao, const std::string &prCampo) override;
    void setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem, TField prField) override;
    void CriaDao() override;
    void CarregaLayout() override;
    void SetCamposAuxiliaresDataSetPrincipal() override;
    bool AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado) override;
    bool ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &prLinha) override;
    void InicializaImportacao() override;
    nlohmann::ordered_json GetLinhasRevisao() const override;
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

    TDAOImportacaoZubra *FDAOColCon = nullptr, *FRH_COLCON_DOCMGR = nullptr, *FRH_COLCON_REFDBMGR = nullptr,
                        *FRH_COLCON_CADMGR = nullptr, *FRH_COLCON_VINCMGR = nullptr, *FRH_COLCON_DOCREFMGR = nullptr,
                        *FRHF_COLCON_FGTSGPSMGR = nullptr, *FRH_COL_ADMMGR = nullptr, *FRH_COLCON_PARTIDAMGR = nullptr,
                        *FRHF_COL_CALCMGR = nullptr, *FRH_COLCON_DIAMGR = nullptr, *FRH_COLCON_CALCDIAMGR = nullptr;
    int FCodEmp = 0;            //!< company of the counters (the base's edit is TImportacaoZUBRA::FCodEmp)
    int FCodigoPrelim = 0;      //!< last employee code handed out to FCodEmp
    int FCodigoPrelimContr = 0; //!< last contributor code handed out to FCodEmp
    TDAOImportacaoZubra *FRH_COL_VINCDIAMGR = nullptr;
    TSQLMGR *FDAOCod = nullptr;
};

} // namespace folha
