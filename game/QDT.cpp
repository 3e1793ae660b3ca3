/*
 * Defines the overlay's shared handle, clears it in the process-state hook and registers the
 * component.
 */
#include "game/QDT.h"

#include "engine/core/ProcessState.h"

engine::Handle<QDT> QDT::qdt;

ZK_PROCESS_STATE(QDT) { QDT::qdt = {}; }

ZK_REGISTER_COMPONENT(QDT)
