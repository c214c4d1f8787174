#pragma once
// The self-employed contributors of the web HR (record code 4): a line of 127 fields becomes a contract
// row of a contributor (BDCONTRCOL 1) with its rows of the employee tables; a new contributor gets its
// code when the rows are written, after the company's highest contributor code (900000 for the first).
#include "import/webhr/uImportacaoZUBRA.h"

namespace folha {

class TClasse_Imp_Contribuinte : public TImportacaoZUBRA {
public:
    TClasse_Imp_Contribuinte(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias);

    void CriaDao() override;
    void CarregaLayout() override;
    void SetCamposAuxiliaresDataSetPrincipal() override;
    bool AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado) override;
    int GetQtdCampos() override { return 127; }
    void InicializaImportacao() override;
    //! empresa, colaborador (0 until the rows are written), novo, nome, cpf, admissao, categoria_esocial.
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! Gives a new contributor its code (and its rows in the other tables) when the rows are written.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

    TDAOImportacaoZubra *FRH_COLCON_DOCDBMGR = nullptr, *FRH_COLCON_PARTIDADBMGR = nullptr,
                        *FRH_COL_HISTDBMGR = nullptr, *FRH_COL_PARENTDBMGR = nullptr, *FRH_COLCON_REFMGR = nullptr,
                        *FRH_COLCON_VINCDBMGR = nullptr, *FRH_COL_DOCDBMGR = nullptr, *FRH_CON_DOCDBMGR = nullptr,
                        *FRHF_COLCON_CALCDBMGR = nullptr, *FRH_COL_FISMGR = nullptr, *FRH_COLCON_IMG = nullptr,
                        *FRHF_COLCON_FGTSGPSMGR = nullptr, *FRH_COLCON_FISMGR = nullptr, *FRH_COLCON_CADMGR = nullptr,
                        *FRH_COLCON_DOCREFMGR = nullptr, *FRH_COLCON_DIAMGR = nullptr, *FRH_COLCON_CALCDIAMGR = nullptr,
                        *FRH_COL_VINCDIAMGR = nullptr, *FRHF_COL_HISTMGR = nullptr;
    TSQLMGR *FDAOCod = nullptr;
    int FCodEmp = 0;        //!< company of the code counter (the base's edit is reached as TImportacaoZUBRA::FCodEmp)
    int FCodigoConNovo = 0; //!< last code handed out to FCodEmp in this run
};

} // namespace folha
