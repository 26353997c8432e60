/*
 * The contract between Varno and its converter plug-ins.
 *
 * A plug-in is a Windows DLL that exports up to four functions. The 32-bit
 * Varno loads 32-bit DLLs and the 64-bit Varno 64-bit ones; the contract is
 * the same for both. The host finds the functions by export ordinal alone,
 * never by name, so a plug-in fixes its ordinals when it is linked (a .def
 * file: "MyConv @2"). Every entry point is optional, and two ordinals may
 * lead to one function.
 *
 *   1 DllInfo(name, description)                   called once after loading
 *   2 Conv(owner, sourcePath, destinationPath, context)   once per file of a run
 *   3 Init(owner)                                   once per run, before the files
 *   4 Finalize(owner, context)                      once per run, after the files
 *
 * All four use the C calling convention: the caller removes the arguments.
 *
 * DllInfo writes the action name (at most PLUGIN_NAME_SIZE - 1 bytes and a
 * NUL) and a description (at most PLUGIN_DESC_SIZE - 1 bytes and a NUL, lines
 * separated by CR LF) into host buffers that are valid only during the call.
 *
 * The context value is one int per run, 0 at its start: every Init and
 * Finalize result replaces it, and every Conv and Finalize receives it. A
 * plug-in without Init receives whatever the previous plug-in left there.
 *
 * Conv receives writable, NUL-terminated full paths (at least MAX_PATH + 1
 * bytes) made afresh for the call. It returns 0 (or more) on success and a
 * negative code of its own on failure; the host counts the file either way,
 * goes on, and lists the failures for the user when the run ends. A call
 * that crashes is caught: the plug-in gets no further call in that run.
 * The paths are multibyte text in the ANSI code page. The name and the
 * description DllInfo writes are code page 932 text whatever the system's
 * code page: the host shows them as such on every system.
 *
 * A plug-in that exports neither Conv nor VarnoConvW (below) takes no part
 * in runs: not even its Init or Finalize is called.
 *
 * Wide paths. A plug-in may also export, by name (not by ordinal: ordinals 5
 * and up may be anything in a plug-in built for the four above),
 *
 *   int VarnoConvW(HWND owner, const wchar_t* sourcePath,
 *                  const wchar_t* destinationPath, int context)
 *
 * with the C calling convention and the same results as Conv. When it is
 * there, the run calls it in place of Conv for every file: the paths are the
 * files' exact names in UTF-16, full paths, in the "\\?\" form when they are
 * longer than MAX_PATH or when only that form reaches a name (one that ends
 * in a dot or a space, a device name). A plug-in that exports Conv too is called through
 * this one only; one that exports only this one takes part in runs as a
 * plug-in with Conv does. Without it, Conv is called as above, and a file
 * whose name the ANSI code page cannot hold exactly is reported as a
 * failure of the run instead of being handed over under another spelling.
 *
 * Place in a chain. A plug-in may also export, by name,
 *
 *   int VarnoStep(void)
 *
 * with the C calling convention. It returns a small rank that says where the
 * plug-in's conversion belongs when one file goes through several
 * converters one after another, each one's output the next one's input:
 * lower ranks go first, and plug-ins of one rank keep the table's order. A
 * plug-in without it stands with PLUGIN_STEP_DEFAULT. In such a run every
 * plug-in gets its Init before the walk and its Finalize after it, and one
 * context value of its own: what its Init returned. The ranks of the
 * plug-ins that come with Varno:
 *
 *   PLUGIN_STEP_INTO_LEGACY    into code page 932 (SjisDll)
 *   PLUGIN_STEP_DEFAULT        on the text in its own encoding (QueltDll):
 *                              QueltDll counts columns in bytes, which are
 *                              the display columns of code page 932 and
 *                              EUC-JP, so it runs while the text is in such
 *                              an encoding
 *   PLUGIN_STEP_OUT_OF_LEGACY  out of code page 932 and the other legacy
 *                              encodings (Utf8Dll, AutoUtf8Dll)
 *   PLUGIN_STEP_LAST           line ends and byte-order marks (LfDll,
 *                              CrlfDll, BomDll)
 *
 * Why a file failed. A plug-in may also export, by name,
 *
 *   int VarnoResultText(int result, char* text, int size)
 *
 * with the C calling convention. For a negative result of its Conv it
 * writes a short reason into text, code page 932 text with its NUL in at
 * most size bytes, and returns the reason's length without the NUL; for a
 * result it has no reason for it returns 0 (and text is then not read).
 * The run's report shows the reason beside the result. It is called right
 * after the Conv call whose result it explains, on the same thread.
 */
#ifndef VARNO_PLUGIN_INTERFACE_H
#define VARNO_PLUGIN_INTERFACE_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int(__cdecl* DllInfoProc)(char* name, char* description);
typedef int(__cdecl* ConvProc)(HWND owner, char* sourcePath, char* destinationPath, int context);
typedef int(__cdecl* InitProc)(HWND owner);
typedef int(__cdecl* FinalizeProc)(HWND owner, int context);
typedef int(__cdecl* ConvWProc)(HWND owner, const wchar_t* sourcePath, const wchar_t* destinationPath,
                                int context);

typedef int(__cdecl* StepProc)(void);
typedef int(__cdecl* ResultTextProc)(int result, char* text, int size);

/* The export name of the wide entry point. */
#define PLUGIN_CONVW_NAME "VarnoConvW"

/* The export name of the entry point that gives the place in a chain. */
#define PLUGIN_STEP_NAME "VarnoStep"

/* The export name of the entry point that gives a result's reason. */
#define PLUGIN_RESULT_TEXT_NAME "VarnoResultText"

/* The bytes of the buffer VarnoResultText is given, NUL included. */
#define PLUGIN_RESULT_TEXT_SIZE 256

enum {
    PLUGIN_ORDINAL_DLLINFO = 1,
    PLUGIN_ORDINAL_CONV = 2,
    PLUGIN_ORDINAL_INIT = 3,
    PLUGIN_ORDINAL_FINALIZE = 4
};

/* VarnoStep's ranks: lower ones go first in a chain. */
enum {
    PLUGIN_STEP_INTO_LEGACY = 10,   /* converts into code page 932 */
    PLUGIN_STEP_DEFAULT = 20,       /* works on the text as it is; also every plug-in without VarnoStep */
    PLUGIN_STEP_OUT_OF_LEGACY = 30, /* converts out of code page 932 or another legacy encoding */
    PLUGIN_STEP_LAST = 40           /* line ends and byte-order marks */
};

enum {
    PLUGIN_NAME_SIZE = 64,  /* bytes of the DllInfo name buffer, NUL included */
    PLUGIN_DESC_SIZE = 1024 /* bytes of the DllInfo description buffer, NUL included */
};

#ifdef __cplusplus
}
#endif

#endif /* VARNO_PLUGIN_INTERFACE_H */
