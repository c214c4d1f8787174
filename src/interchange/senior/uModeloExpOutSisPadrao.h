#pragma once
// The base of the exports to other HR systems: the controls of the host's export screen that every
// export reads (company and employee selections, the folder, the options), the run's inconsistency list
// and status frame. The object never frees them: they belong to the screen.
#include "platform/TComponent.h"

#include <string>

namespace folha {

class TEdit_Codigo_Search_JOV;
class TEdit_ColCon;
class TEdit_Diretorio_Padrao_JOV;
class TInconsistencias_JOV;
class TfrStatusProcesso;
class TCheckBox_Padrao_JOV;

class TModeloExpOutSisPadrao : public TComponent {
public:
    explicit TModeloExpOutSisPadrao(TComponent *prOwner);
    std::string ClassName() const override { return "TModeloExpOutSisPadrao"; }

    //! Forgets the screen's selections, folder, list and status frame and empties the messages; the
    //! self-employed selection and the four options stay.
    virtual void Clear();
    //! Runs the export; the base only empties the messages.
    virtual void Exportar();
    //! Whether the export may start (the base always answers yes).
    virtual bool PodeIniciarProcesso();

    TEdit_Codigo_Search_JOV *FedCodEmp = nullptr;             //!< companies selected
    TEdit_ColCon *FedCodCol = nullptr;                        //!< employees selected
    TEdit_ColCon *FedCodAut = nullptr;                        //!< self-employed workers selected
    TEdit_Diretorio_Padrao_JOV *FedPastaExportacao = nullptr; //!< the export folder
    TInconsistencias_JOV *FInconsistencia = nullptr;
    TfrStatusProcesso *FfrStatus = nullptr;
    TCheckBox_Padrao_JOV *FCkCodBaiIBGE = nullptr;   //!< neighbourhood column carries the city's IBGE code
    TCheckBox_Padrao_JOV *FCkManterCodEmp = nullptr; //!< files carry the system's own company codes
    TCheckBox_Padrao_JOV *FCkGerarDIAJUS3 = nullptr; //!< justified days of the leave file in three digits
    TCheckBox_Padrao_JOV *FCkGerarCabec = nullptr;   //!< each file starts with a header line
    std::string FMsgErro, FMsgAviso;

    // The screen's read-write properties over the fields above.
    TEdit_Codigo_Search_JOV *&edCodEmp() { return FedCodEmp; }
    TEdit_ColCon *&edCodCol() { return FedCodCol; }
    TEdit_ColCon *&edCodAut() { return FedCodAut; }
    TEdit_Diretorio_Padrao_JOV *&edPastaExportacao() { return FedPastaExportacao; }
    TInconsistencias_JOV *&Inconsistencia() { return FInconsistencia; }
    TfrStatusProcesso *&frStatus() { return FfrStatus; }
    TCheckBox_Padrao_JOV *&CkCodBaiIBGE() { return FCkCodBaiIBGE; }
    TCheckBox_Padrao_JOV *&CkManterCodEmp() { return FCkManterCodEmp; }
    TCheckBox_Padrao_JOV *&ckGerarDIAJUS3() { return FCkGerarDIAJUS3; }
    TCheckBox_Padrao_JOV *&ckGerarCabec() { return FCkGerarCabec; }
    std::string &MsgErro() { return FMsgErro; }
    std::string &MsgAviso() { return FMsgAviso; }
};

} // namespace folha
