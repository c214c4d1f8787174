// Demo section: the company, its employees' contracts and its pay items with their formulas.
#include "Command.h"

#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_cadastro {

const char *TipoColaborador(int tipo) {
    switch (tipo) {
    case 0: return "mensalista";
    case 1: return "diarista";
    case 2: return "horista";
    case 3: return "comissionado";
    case 4: return "horista especial";
    default: return "?";
    }
}

std::string DataTexto(TDateTime d) {
    if (d.IsNull())
        return "";
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return texto;
}

void ShowCadastro() {
    if (!ConexaoAtual())
        return;
    const int referencia = 202501; // the month the calculation section selects, with the current salaries
    std::unique_ptr<TRHCOLAB_CONTR> contratos(new TRHCOLAB_CONTR(nullptr));
    contratos->Select_Calc(nullptr, referencia, "", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    std::cout << "  Contratos ativos em " << contratos->GetReferenciaStr() << ":\n";
    for (contratos->First(); !contratos->Eof(); contratos->Next()) {
        std::string tipo = TipoColaborador(contratos->GetTipoColaborador());
        if (contratos->GetContratoIntermitente())
            tipo += ", intermitente";
        if (contratos->GetClasse() == 2)
            tipo += ", aprendiz";
        if (contratos->GetClasse() == 7)
            tipo += ", diretor";
        char codigo[32], salario[32];
        std::snprintf(codigo, sizeof codigo, "  %d/%-4d ", contratos->GetCODEMP(), contratos->GetCODCOL());
        std::snprintf(salario, sizeof salario, "R$ %10s", contratos->GetSalario().ToString(2).c_str());
        std::cout << codigo << Coluna(contratos->GetNOMCOL(), 31) << Coluna(tipo, 25) << salario << "  adm. "
                  << DataTexto(contratos->GetDATAADMCOL());
        if (!contratos->GetDataRescisao().IsNull())
            std::cout << "  resc. " << DataTexto(contratos->GetDataRescisao());
        std::cout << "\n";
    }

    std::unique_ptr<TVerbasEmpresaMGR> verbas(TVerbasEmpresaMGR::CreateMgr(nullptr, false));
    verbas->Select_Cadastro();
    std::cout << "\n  Verbas:\n";
    for (verbas->First(); !verbas->Eof(); verbas->Next()) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "  %4d  ", verbas->GetCODVER());
        std::cout << codigo << Coluna(verbas->GetDESCVER(), 33) << verbas->GetCLAVER();
        const std::string ref = verbas->GetFORMREFVER(), val = verbas->GetFORMVALVER();
        if (!ref.empty() || !val.empty())
            std::cout << std::string(verbas->GetCLAVER().size() < 11 ? 11 - verbas->GetCLAVER().size() : 1, ' ');
        if (!ref.empty())
            std::cout << " ref: " << ref;
        if (!val.empty())
            std::cout << (ref.empty() ? " valor: " : "  valor: ") << val;
        std::cout << "\n";
    }
    contratos->FreeCalc();
}

RegisterDemoSection section{20, "Empresa, colaboradores e verbas", ShowCadastro};

} // namespace demo_cadastro
} // namespace folha::app
