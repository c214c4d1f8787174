#pragma once
// The integrated product's background service: a run it drives stores its payrolls flagged as
// automatic, and configuration gaps of its postings become informative entries instead of errors.

namespace folha {

class TProcessoTolvo {
public:
    //! Whether the current process is the background service (set by the host that runs it).
    static bool IsServiceTolvo() { return FServiceTolvo; }
    static void SetServiceTolvo(bool prServico) { FServiceTolvo = prServico; }
    //! The code of the process the service context runs (0 when none was set).
    static int CodigoProcesso() { return FCodigoProcesso; }
    static void SetCodigoProcesso(int prCodigo) { FCodigoProcesso = prCodigo; }

private:
    static inline bool FServiceTolvo = false;
    static inline int FCodigoProcesso = 0;
};

} // namespace folha
