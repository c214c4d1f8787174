#pragma once
// The employee registrations of the web HR (record code 3): a line of 192 fields, or the line made of the
// collaborator JSON, becomes a contract row with its rows of the employee tables (history, documents,
// relatives, admission, calculation data, bank account, FGTS and the month and day rows). A new employee
// gets its code when the rows are written: the company's highest main-contract code plus one, skipping
// codes taken, inside the writing transaction.
#include "import/webhr/uImportacaoZUBRA.h"

namespace folha {

class TImportacaoZUBRAMgr;

class TClasse_Imp_Colaborador : public TImportacaoZUBRA {
public:
    TClasse_Imp_Colaborador(TComponent *prOwner, TListaClassesZubra *prLista, TInconsistencias_JOV *prInconsistencias,
                            bool prJSONColab, bool prColBase, bool prAutomaticaArquivosCliente = false);
    ~TClasse_Imp_Colaborador() override;

    void CriaDao() override;
    void CarregaLayout() override;
    void SetCamposAuxiliaresDataSetPrincipal() override;
    bool AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado) override;
    int GetQtdCampos() override { return 192; }
    bool ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &prLinha) override;
    void InicializaImportacao() override;
    //! empresa, colaborador (0 until the rows are written), novo, nome, cpf, admissao, categoria_esocial.
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! A JSON row must be a JSON object and have made its record line.
    void AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq, int prCodReg,
                  int prTipoImportacao, int prArqExp) override;

    //! Called by the writer for each column of each contract row: gives a new employee its code (and its
    //! rows in the other tables) and the contract's own columns.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

    // The target sets, in declaration order.
    TDAOImportacaoZubra *FRH_COLHISTMGR = nullptr, *FRH_COL_FISMGR = nullptr, *FRH_COLCON_DOCMGR = nullptr,
                        *FRH_COL_DOCDBMGR = nullptr, *FRH_COL_PARENTMGR = nullptr, *FRH_COLCON_PARTIDAMGR = nullptr,
                        *FRH_COLCON_VINCMGR = nullptr, *FRH_CON_VINCMGR = nullptr, *FRH_COL_CALCMGR = nullptr,
                        *FRH_COL_ADMMGR = nullptr, *FRH_COL_ADMREFMGR = nullptr, *FRHF_COL_HISTMGR = nullptr,
                        *FRHF_COLCON_BANCOMGR = nullptr, *FRH_COLCON_REFDBMGR = nullptr, *FRH_COLCON_IMG = nullptr,
                        *FRHF_COLCON_FGTSGPSMGR = nullptr, *FRHF_COLCON_CALCDBMGR = nullptr,
                        *FRH_COLCON_FISMGR = nullptr, *FRH_COLCON_CADMGR = nullptr, *FRH_COLCON_DOCREFMGR = nullptr,
                        *FRH_COLCON_DIAMGR = nullptr, *FRH_COLCON_CALCDIAMGR = nullptr, *FRH_COL_VINCDIAMGR = nullptr;

    TSQLMGR *FDAOCod = nullptr; //!< the code search (owned)
    int FCodEmp = 0;        //!< company of the code counter (the base's edit is reached as TImportacaoZUBRA::FCodEmp)
    int FCodigoColNovo = 0; //!< last code handed out to FCodEmp in this run

private:
    bool FAutomaticaArquivosCliente;
    std::vector<TDAOImportacaoZubra *> FAlvos; //!< the target sets, owned
};

} // namespace folha
