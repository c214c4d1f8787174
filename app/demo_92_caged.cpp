// Demo section: the CAGED file of 02/2026 of the demo's accounting office: Paulo's admission on 23/02/2026
// (re-employment, code 20) and Eliane's dismissal without cause on 13/02/2026 (code 31, day 13), written
// beside the demo database and printed with a ruler of the 240 positions.
#include "Command.h"
#include "DemoPassos.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/caged/uExportacaoCagedDBMGR.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace folha::app {
namespace demo_caged {

// Sets up by hand the controls that the CAGED exporter reads its options from, runs the export,
// then prints its message, each generated file and the inconsistencies collected. The exporter
// gets only pointers to the controls and the list, so they are all filled and assigned before
// Execute. The results are read afterwards from its FMensagem and FArquivosGerados and from lista.
void ShowCaged() {
    AplicaPassoDaDemo("92_caged.sql");
    const std::filesystem::path pasta = std::filesystem::path(ConexaoAtual()->Database()).parent_path() / "caged";
    TComponent dono;
    TInconsistencias_JOV lista;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(PrimeiroDiaMes(202602));
    auto *tipo = new TComboBox_Padrao_JOV(&dono);
    tipo->Items = {"Normal", "Acerto"};
    // Index 0 is the first entry, Normal, so Items is filled first; frequencia below picks Mensal
    // the same way.
    tipo->ItemIndex = 0;
    auto *frequencia = new TComboBox_Padrao_JOV(&dono);
    frequencia->Items = {"Mensal", "Diário"};
    frequencia->ItemIndex = 0;
    auto *arquivo = new TEdit_Diretorio_Padrao_JOV(&dono);
    arquivo->Text = pasta.string();
    TExportacaoCagedDBMGR *caged = TExportacaoCagedDBMGR::CreateMgr(&dono);
    caged->SetReferencia(referencia);
    caged->CBTipoCaged = tipo;
    caged->CBFrequencia = frequencia;
    caged->FArquivo = arquivo;
    caged->FInconsistencias_JOV = &lista;
    TRecordingDialogs dialogos;
    {
        // The inner block limits the guard to Execute; dialogos is declared outside it because the
        // guard refers to it.
        const DialogsGuard guarda(dialogos);
        caged->Execute();
    }
    std::cout << "  " << StringReplace(RenderMessageText(caged->FMensagem), "\r", "\n  ") << "\n";
    std::string regua1, regua2;
    for (int i = 1; i <= 240; ++i) {
        // The upper ruler has the tens digit at every tenth column and blanks between: column 120
        // gives 12 % 10, a 2 above the 0 of the lower ruler.
        regua1 += i % 10 == 0 ? char('0' + (i / 10) % 10) : ' ';
        regua2 += char('0' + i % 10);
    }
    for (const auto &a : caged->FArquivosGerados) {
        std::cout << "  Arquivo: " << a.Caminho << " (" << a.Linhas << " linhas)\n"
                  << "  " << regua1 << "\n  " << regua2 << "\n";
        std::ifstream f(a.Caminho, std::ios::binary);
        for (std::string l; std::getline(f, l);) {
            // Binary mode keeps the CR of a CRLF ending, which would send the terminal's cursor
            // back to the start of the line.
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            std::string utf8; // the file is Windows-1252: shown here in the terminal's UTF-8
            // A byte from 0x80 up becomes two: ã, 0xE3, gives 0xC3 0xA3. The unsigned type of ch
            // keeps such bytes from comparing as negative.
            for (unsigned char ch : l)
                utf8 += ch < 0x80 ? std::string(1, char(ch))
                                  : std::string{char(0xC0 | (ch >> 6)), char(0x80 | (ch & 0x3F))};
            std::cout << "  " << utf8 << "\n";
        }
    }
    for (const TInconsistencia &i : lista.Itens())
        std::cout << "  " << i.Texto << "\n";
    std::cout << "  (folha caged --competencia 202602 --saida PASTA --json grava o mesmo arquivo)\n";
}

RegisterDemoSection section{92, "CAGED de 02/2026: a admissão e a demissão do mês", ShowCaged};

} // namespace demo_caged
} // namespace folha::app
