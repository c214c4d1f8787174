// Demo section: the HomologNet document of Eliane (employee 16), terminated on 13/02/2026 in the section
// before, with the salaries and rubrics of the 85 months before; written beside the demo database and read
// back: the employer, the contract and the first salary entries.
#include "Command.h"

#include "platform/TComponent.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/homolognet/uExportaHomologNet.h"

#include <pugixml.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_homolognet {

// Exports the termination document, then reparses the file from disk, so that what is printed
// comes from the written XML and not from the exporter's memory.
void ShowHomologNet() {
    // A database at dados/demo.db gives dados/homolognet; a bare file name has an empty parent
    // path and gives the relative folder homolognet.
    const std::filesystem::path pasta = std::filesystem::path(ConexaoAtual()->Database()).parent_path() / "homolognet";
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    // Declared after owner and lista, so it is destroyed before both of the objects it is given
    // pointers to.
    std::unique_ptr<TExportaHomologNet> hn(TCalculo::Create<TExportaHomologNet>(&owner));
    hn->SetInconsistencia(&lista);
    hn->SetExportaTodosSalarios(true);
    hn->FDiretorio = pasta.string();
    hn->ExportarColaborador(1, 16);
    const std::string arquivo = hn->GetArquivoAtual();
    pugi::xml_document doc;
    doc.load_file(arquivo.c_str());
    const pugi::xml_node raiz = doc.child("HomologNet");
    // A missing element prints as empty text: pugixml returns a null node for an absent child, and
    // its text reads as "".
    auto t = [](pugi::xml_node n, const char *c) { return std::string(n.child(c).text().as_string()); };
    const pugi::xml_node emp = raiz.child("Empregador"), con = raiz.child("Contrato");
    std::cout << "  Arquivo: " << arquivo << "\n"
              << "  Empregador: " << t(emp, "NORazaoSocial") << "  CNPJ " << t(emp, "NRCnpjCei") << "  CNAE "
              << t(emp, "Cnae") << "\n"
              << "  Contrato: admissão " << t(con, "DTAdmissao") << ", afastamento " << t(con, "DTAfastamento") << " ("
              << t(con, "TPCausaAfastamento") << "), aviso " << t(con, "DTAvisoPrevio") << ", "
              << t(raiz.child("FormaCalculo"), "NRDuracaoAvisoPrevio") << " dias\n";
    int n = 0;
    const pugi::xml_node salarios = raiz.child("Financeiro").child("Salarios");
    for (pugi::xml_node s : salarios.children("Salario")) {
        // The post-increment compares 0, 1, 2 and then 3, so three salaries are printed and the
        // fourth ends the loop.
        if (n++ == 3)
            break;
        std::cout << "  Salário " << t(s, "NRAnoMes") << ":";
        for (pugi::xml_node r : s.children("Rubrica"))
            std::cout << " rubrica " << t(r, "CDRubrica") << " " << t(r, "VLRubrica");
        std::cout << "\n";
    }
    // The months are counted afresh because n stops at 4 once the loop breaks, however many
    // entries follow.
    std::cout << "  (" << std::distance(salarios.children("Salario").begin(), salarios.children("Salario").end())
              << " meses; folha homolognet --colaborador 16 --salarios --saida PASTA --json grava o mesmo)\n";
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "  " << i.Texto << "\n";
}

// Numbered after section 80, which stores the termination of employee 16 exported here.
RegisterDemoSection section{81, "HomologNet: o documento da rescisão de 02/2026 com os salários", ShowHomologNet};

} // namespace demo_homolognet
} // namespace folha::app
