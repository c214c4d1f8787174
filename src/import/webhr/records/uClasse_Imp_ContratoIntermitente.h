#pragma once
// The call-ups of intermittent workers sent by the web HR (record code 140): a line of 28 positions
// becomes the convocation (QRH_EMP_TINTERMITENTE, whose service period the intermittent payroll pays),
// its acceptance, and, when the JSON names the days one by one ("datasAlternadas"), one row per working
// day with the schedule of its weekday; the period then runs from the first to the last of those days.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

//! A person's weekly schedule for the intermittent call-ups (read only).
class TQHHorarioMGR : public TDAOFactory {
public:
    explicit TQHHorarioMGR(TComponent *prOwner) : TDAOFactory(prOwner, "", "tbQHHorario", "QRH_BASE_TQH_DIAS") {}
    //! The schedule of each weekday of the person's work schedule in force in the month: BDDIASEMQH
    //! (0 Sunday to 6 Saturday) and BDCODQHH.
    void Select_HorarioIntermitente(int prCodEmp, int prCodCol, int prRef);
};

class TClasse_Imp_ContratoIntermitente : public TImportacaoZUBRA {
public:
    TClasse_Imp_ContratoIntermitente(TComponent *prOwner, TListaClassesZubra *prLista,
                                     TInconsistencias_JOV *prInconsistencias);
    ~TClasse_Imp_ContratoIntermitente() override;

    bool ControlaCampoManualmente(TDAOFactory *prDao, const std::string &prCampo) override;
    int getQtdQuantidaItensRegistro(TDAOFactory *prDaoPrincipal) override;
    void setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem, TField prField) override;
    void CriaDao() override;
    void CarregaLayout() override;
    void OnAfterAddLinha(const std::string &prLinha, const nlohmann::json *prLinhaJSON) override;
    void InicializaImportacao() override;
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! The convocation's code (and the person's) when the rows are written.
    Variant AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                     bool &prUsarValorRetornado);

    TDAOImportacaoZubra *FDAOAceiteContrato = nullptr; //!< TQRH_EMP_TINTERMITENTE_ACEIMGR
    TDAOImportacaoZubra *FDAOQhDias = nullptr;         //!< TQRH_EMP_TINTERM_QHDIAS_ZUBRAMGR
    TQHHorarioMGR *FDAOQuadro = nullptr;
    std::vector<std::string> FLISTADATAS;

private:
    std::map<std::string, int> FUltimosCodigos;
};

} // namespace folha
