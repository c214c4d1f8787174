// The terminations and incoming transfers of the provision's run, read once and searched per employee
// by the worker.
#include "payroll/vacation/uCalculo_Provisao13.h"

#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"

namespace folha {

void TCalculo_Provisao13::CriaDadosRescisaoTransferencia(const std::string &prCodEmp, const std::string &prCodCol,
                                                         int prRefCalc, int prAnoMes) {
    LiberaDadosRescisaoTransferencia();
    // The terminations of the year up to the working month, with their stored pay items.
    FDAORescisaoProv = TRescisaoMGR::CreateMgr(this);
    FDAORescisaoProv->Select_Provisao(prCodEmp, prCodCol, prRefCalc, prAnoMes, true, false);
    FDAORescisaoSemCalc = TRescisaoMGR::CreateMgr(this);
    FDAORescisaoSemCalc->Select_ProvisaoSemCalculo(prCodEmp, prCodCol, prRefCalc);
    FDAOTransEntrada = TTransColMGR::CreateMgr(this);
    FDAOTransEntrada->Select_Provisao(prCodEmp, prCodCol, prRefCalc);
    CarregaDadosRescisao(prCodEmp, prCodCol, prRefCalc);
}

void TCalculo_Provisao13::CarregaDadosRescisao(const std::string &prEmpresa, const std::string &prColaborador,
                                               int prReferencia) {
    if (!FDAORescisao)
        FDAORescisao = TRescisaoMGR::CreateMgr(this);
    FDAORescisao->Select_Calculo(prEmpresa, prColaborador, prReferencia, true);
}

TDateTime TCalculo_Provisao13::DataRescisaoDoColaborador() {
    if (FDAORescisao && FDAORescisao->SearchCol(GetCODEMP(), GetCODCOL()))
        return FDAORescisao->GetDATARESCISAO();
    return GetDataRescisao();
}

void TCalculo_Provisao13::LiberaDadosRescisaoTransferencia() {
    delete FDAORescisaoProv;
    delete FDAORescisaoSemCalc;
    delete FDAOTransEntrada;
    delete FDAORescisao;
    FDAORescisaoProv = FDAORescisaoSemCalc = FDAORescisao = nullptr;
    FDAOTransEntrada = nullptr;
}

} // namespace folha
